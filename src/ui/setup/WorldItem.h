// WorldItem: one world's card in the world chooser ("ChooseWorldUI/WorldItem", a list item made
// by ChooseWorldUI). It shows the world's picture, names, difficulty, brief, how often it was
// entered and how much of its achievements is held; an unlocked world can be entered (the
// attribute screen opens), and the one locked world the chooser allows can be unlocked for gold.
//
// Nodes: "Icon", "WorldName" (its child "Text" the long name), "WorldDifficulty/Level",
// "Worldbrief", "Reincarnations/Num", "Achievement/Num", "Btn_Choose", "Btn_UnLock" (its child
// "Num" the price), "LockTip" (shown on a locked world that cannot be unlocked yet).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"

namespace tl {

class WorldData;

class WorldItem : public BaseWindow {
 public:
  static constexpr std::string_view AchivePageName = "Achi";
  static constexpr std::string_view WorldID = "world";

  bool LastLock = false;  // this locked world may be unlocked now
  engine::Handle<engine::Image> WorldIcon;
  engine::Handle<engine::Text> mDifficty;
  engine::Handle<engine::Text> mName;
  engine::Handle<engine::Text> mLiteName;
  engine::Handle<engine::Text> mWorldbrief;
  engine::Handle<engine::Text> ReincarnationsNum;
  engine::Handle<engine::Text> AchieveNum;
  engine::Handle<engine::Button> BtnChoose;
  engine::Handle<engine::Button> BtnUnLock;

  // Binds the card to the world (owned by GlobalData) and shows it; CanLock: it may be unlocked
  // now, should it be locked.
  void SetWorldID(WorldData& world, bool CanLock);
  // The lock check again, after another world was unlocked.
  void setLockdandRe(bool Canlock);
  // The bound world, or none.
  WorldData* GetItWorld() const;
  // Shows the bound world.
  void ReflashWorld();
  // "Btn_UnLock": pays "unlockGold" and unlocks the world, or says the gold is too little.
  void UnLockWorld();
  // "Btn_Choose": makes the world current and opens the attribute screen with a fresh pool.
  void SetAttr();

  // The held share of the world's achievements in whole percent: held achievement goods of the
  // world over its rows of "Achi", never above 100; 0 for a world without rows.
  static int32_t AchievePercent(int32_t worldID);

  void DoStart() override;

 private:
  void findNodes();

  int32_t mWorldID = -1;  // -1: not bound
  bool mBound = false;    // the buttons are bound
};

}  // namespace tl
