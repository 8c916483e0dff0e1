// HeroChangeItem: one hero of the hero picker ("ChangePUI/HeroChangeItem", a list item made by
// ChangePUI): head, name and the four lasting attributes; "Change" makes the hero current and
// closes the picker. A window class like the world cards, so the item can be opened on its own.
//
// Nodes: "Icon", "Name", "Body/Text", "IQ/Text", "Charm/Text", "Luck/Text", "Change".
#pragma once

#include <array>
#include <cstdint>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"

namespace tl {

class HeroData;

class HeroChangeItem : public BaseWindow {
 public:
  engine::Handle<engine::Image> HeroIcon;
  engine::Handle<engine::Text> mName;
  std::array<engine::Handle<engine::Text>, 4> mAttributes;  // mBody, mIQ, mCharm, mLuck
  engine::Handle<engine::Button> Chooseit;
  int32_t mhero = -1;  // the hero id; -1: none

  void SetHero(const HeroData& hero);
  // "Change": the hero becomes current and the picker closes.
  void OnChoose();

  void DoStart() override;

 private:
  void findNodes();
  bool mFound = false;
};

}  // namespace tl
