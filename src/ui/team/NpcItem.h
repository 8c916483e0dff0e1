// NpcItem: one hero of the team list: name, picture and the four base attributes (Body, IQ,
// Charm, Luck: saved parameters 1000, 1001, 1002, 1003), or "???" while the hero is locked.
// An unlocked hero offers strengthen ("Up") and gene locks ("Lock") in team mode and select
// ("BtnSelNpc") in selection mode; a locked one offers its unlock ("UnLock").
//
// Nodes: "Name", "Icon", "Body/Text", "IQ/Text", "Charm/Text", "Luck/Text", "Up", "Lock",
// "UnLock", "BtnSelNpc".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"

namespace tl {

class HeroData;

class NpcItem : public BaseWindow {
 public:
  static constexpr std::string_view LockedText = "???";
  // Which saved parameter each attribute text shows.
  struct StatText {
    const char* mPath;
    int32_t mParamID;
  };
  static constexpr std::array<StatText, 4> StatTexts = {{
      {"Body/Text", 1000},
      {"Charm/Text", 1002},
      {"IQ/Text", 1001},
      {"Luck/Text", 1003},
  }};

  engine::Handle<engine::Text> mTxtBody;
  engine::Handle<engine::Text> mTxtCharm;
  engine::Handle<engine::Text> mTxtIQ;
  engine::Handle<engine::Text> mTxtLuck;
  engine::Handle<engine::Text> mTxtName;
  engine::Handle<engine::Image> mIcon;
  engine::Handle<engine::Button> mBtnUP;
  engine::Handle<engine::Button> mBtnLock;
  engine::Handle<engine::Button> mBtnUnLock;
  engine::Handle<engine::Button> mBtnSelNpc;
  int32_t mData = -1;  // the hero's id

  void Show(HeroData& data, bool isSel);
  // Finds the nodes and binds the buttons, once (the team list asks it of its template, so that
  // a template lacking a node is reported when the list opens).
  void findNodes();

 protected:
  void DoStart() override;

 private:
  HeroData* hero() const;
  void OnSelect();
  void OnUnlock();
  void OnGenes();
  void OnStrengthen();
  bool mFound = false;
};

}  // namespace tl
