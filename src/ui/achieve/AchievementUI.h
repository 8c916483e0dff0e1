// AchievementUI: the achievement list ("AchievementUI/AchievementUI", middle layer), opened from
// the main menu. One tab per world and a general tab "轮回历程", each with the completed share
// of its achievements; the selected tab shows the achievements its world shows now (a chain
// shows its current member), unfinished first, as AchievementItem rows. The header holds the
// achievement points and the number of completed achievements.
//
// Nodes: "AchievePoint/Num", "OverPoint/Num", "Btn_Back", "Scroll/Viewport/Content" with the tab
// template "BtnWorld" and the picture "Later" (kept last), and the row template
// "AchievementList/Viewport/Content/AchieveItem".
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BaseWindow.h"

namespace tl {

class AchievementData;
class AchievementManager;
class AchievementItem;
class AchWorldBtn;

class AchievementUI : public BaseWindow {
 public:
  engine::Handle<engine::Text> mAchNum;
  engine::Handle<engine::Text> mAchCount;
  engine::Handle<engine::Button> mClose;
  engine::Handle<AchWorldBtn> mBtnWorld;
  engine::Handle<engine::Node> mLater;
  AchievementManager* mAch = nullptr;
  engine::Handle<AchievementItem> mItem;
  engine::Handle<engine::Text> lasttextname;
  engine::Handle<engine::Text> lasttextnum;
  std::vector<engine::Handle<AchWorldBtn>> mBtnWorldList;
  std::vector<engine::Handle<AchievementItem>> mItemList;
  engine::Handle<AchWorldBtn> mCurBtn;

  // Builds the tabs the first time, selects the tab selected before (the general tab the first
  // time) and draws the percentages and the header.
  void Show();
  // Selects the tab and shows its achievements.
  void OnBtnWorld(AchWorldBtn& btn);
  // The percentage of every tab and the header's points and count.
  void DrawWorldTxt();
  // The achievements the tab shows, in the order of its rows.
  static std::vector<AchievementData*> TabList(AchievementManager& ach, int32_t worldID);

  void winLogic(float delTime) override;

 protected:
  void onCreate() override;

 private:
  void Init();
  void ShowRows(int32_t worldID);

  bool mInited = false;
  int32_t mDrawnFinished = -1;  // completed achievements when last drawn
};

}  // namespace tl
