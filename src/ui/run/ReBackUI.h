// ReBackUI: the rescue offer ("SettingUI/BackUI", top layer). The player may take the rescue event
// instead of the refusal event, which usually ends the run: two rescues a day are free (the "Free"
// mark shows), further ones need a rewarded advert (the "AD" mark).
//
// Nodes: "BG/BtnSq" refuses, "BG/BtnRew" asks for the rescue; its children "AD" and "Free".
#pragma once

#include <cstdint>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "run/RescueView.h"
#include "ui/BaseWindow.h"

namespace tl {

class ReBackUI : public BaseWindow, public RescueView {
 public:
  engine::Handle<engine::Button> Btn_Cansel;
  engine::Handle<engine::Button> Btn_Sure;
  engine::Handle<engine::Node> mAD;
  engine::Handle<engine::Node> mFree;
  bool CanRe = false;   // a rescue was granted and is due
  int32_t nextId = 0;   // event run on rescue
  int32_t mDownID = 0;  // event run on refusal; 0: the end screen opens

  // The rescue event first, then the refusal event.
  void SetNextId(int32_t id, int32_t downID) override;
  // The nodes the window looks up, under node: for a front end that builds the window without
  // its template.
  static void BuildNodes(engine::Node& node);

  // Binds the two buttons and shows the free or the advert mark by today's rescues.
  void DoStart() override;
  // A granted rescue runs its event and closes the window.
  void winLogic(float delTime) override;
  // A free rescue while fewer than two were used today, else the rewarded advert "时光回溯";
  // nothing while a granted rescue waits for its frame.
  void OnAdSure();
  // The refusal event, or the end screen; then the window closes.
  void OnClickCansel();
};

}  // namespace tl
