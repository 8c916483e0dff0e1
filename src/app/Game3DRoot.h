// Game3DRoot: the root of one loaded part of the game's scene (a text run uses "TxtRoot"). The
// application keeps one current root; others are hidden or destroyed when it changes.
//
// mIsInit: 1 constructed → 2 initialising → 3 initialised. A root placed in the scene (still 1
// at its first frame) makes itself current.
#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace tl {

class Game3DRoot : public engine::Component {
 public:
  int32_t mIsInit = 1;
  bool mNeedDestroy = false;  // destroyed by the next judgeDestroy

  // absInit: the scene objects below are taken into use. Without it, only a root still at 1:
  // it makes itself the application's current root. Either way the root ends active and
  // initialised.
  void init(bool absInit);
  void setDestroy() { mNeedDestroy = true; }
  void judgeDestroy();
  // Destroys the root and everything below it (scene objects through DoDestroy).
  void doDestroy();
  // Deactivates the root and takes every scene object below it out of the run lists.
  void doHide();

 protected:
  void onStart() override;
};

}  // namespace tl
