/*
 * Runs the achievement list window. The first Show with game data builds the tabs from a template;
 * each Show then selects a tab through OnBtnWorld, the same path a press takes, which fills the
 * rows by way of ShowRows and TabList. DrawWorldTxt writes the figures and remembers the completed
 * count, which winLogic compares every frame to notice a change.
 */
#include "ui/achieve/AchievementUI.h"

#include <fmt/format.h>

#include "app/TransformTools.h"
#include "data/AchievementData.h"
#include "data/AchievementManager.h"
#include "data/GlobalData.h"
#include "data/RowCells.h"
#include "data/WorldData.h"
#include "sound/SoundMgr.h"
#include "ui/LoadedGameData.h"
#include "ui/NodeLookup.h"
#include "ui/achieve/AchWorldBtn.h"
#include "ui/achieve/AchievementItem.h"
#include "ui/achieve/AchievementRewards.h"

namespace tl {

void AchievementUI::onCreate() {
  BaseWindow::onCreate();
  mAchNum = FindComponent<engine::Text>(*this, "AchievePoint/Num");
  mAchCount = FindComponent<engine::Text>(*this, "OverPoint/Num");
  mClose = FindComponent<engine::Button>(*this, "Btn_Back");
  mBtnWorld = FindComponent<AchWorldBtn>(*this, "Scroll/Viewport/Content/BtnWorld");
  mLater = FindNode(*this, "Scroll/Viewport/Content/Later");
  mItem = FindComponent<AchievementItem>(*this, "AchievementList/Viewport/Content/AchieveItem");
  if (engine::Button* back = mClose.get()) {
    RegistBtn(*back, [this](const BoxList&) {
      SoundMgr::Ins().PlayEff("Click");
      backWindow(true);
    });
  }
}

// Runs once, guarded by mInited in Show; a second run would clone the tabs again. Without a tab
// template it stops early and the window has no tabs.
void AchievementUI::Init() {
  mInited = true;
  mAch = &GlobalData::Ins().GetAchMgr();
  AchWorldBtn* templ = mBtnWorld.get();
  if (templ) templ->node().setActive(false);
  if (AchievementItem* row = mItem.get()) row->node().setActive(false);
  if (!templ) return;
  // The general tab goes in first, which makes it the front of mBtnWorldList and so the one Show
  // falls back on.
  std::vector<std::pair<int32_t, std::string>> tabs{
      {AchWorldBtn::GeneralID, std::string(AchWorldBtn::GeneralName)}};
  for (const auto& [id, world] : GlobalData::Ins().GetTotalWorlds())
    tabs.emplace_back(id, rowcells::stringOr(world.GetExcelData(), "sname"));
  const std::vector<AchWorldBtn*> copies =
      TransformTools::CloneTList(*templ, static_cast<int>(tabs.size()));
  // Copies and tabs are matched by index: copy k takes the ID and name of tabs[k].
  for (size_t k = 0; k < copies.size(); ++k) {
    AchWorldBtn& tab = *copies[k];
    tab.node().setName(fmt::format("BtnWorld{}", k));
    tab.Set(tabs[k].first, tabs[k].second);
    tab.SetSelected(false);
    // The callback holds a handle instead of the reference, so a press does nothing once the tab
    // is gone.
    const engine::Handle<AchWorldBtn> handle(&tab);
    if (engine::Button* button = tab.mButton.get()) {
      RegistBtn(*button, [this, handle](const BoxList&) {
        if (AchWorldBtn* chosen = handle.get()) OnBtnWorld(*chosen);
      });
    }
    mBtnWorldList.emplace_back(&tab);
  }
  // Done after cloning, so that the picture ends up behind the new tabs.
  if (engine::Node* later = mLater.get()) later->setAsLastSibling();
}

void AchievementUI::Show() {
  if (!LoadedGameData()) return;
  if (!mInited) Init();
  AchWorldBtn* tab = mCurBtn.get();
  if (!tab && !mBtnWorldList.empty()) tab = mBtnWorldList.front().get();
  if (tab) OnBtnWorld(*tab);
  DrawWorldTxt();
}

std::vector<AchievementData*> AchievementUI::TabList(AchievementManager& ach, int32_t worldID) {
  const auto& lists = ach.worldAchList();
  const auto it = lists.find(worldID);
  // A world without an entry gives an empty list, which hides all rows.
  if (it == lists.end()) return {};
  return ShownOrder(it->second);
}

void AchievementUI::OnBtnWorld(AchWorldBtn& btn) {
  SoundMgr::Ins().PlayEff("Click");
  // Deselecting comes first, so pressing the tab that is already current leaves it selected.
  if (AchWorldBtn* last = mCurBtn.get()) last->SetSelected(false);
  btn.SetSelected(true);
  mCurBtn = engine::Handle<AchWorldBtn>(&btn);
  lasttextname = btn.mName;
  lasttextnum = btn.mTxtDe;
  ShowRows(btn.mID);
}

void AchievementUI::ShowRows(int32_t worldID) {
  if (!mAch) return;
  const std::vector<AchievementData*> list = TabList(*mAch, worldID);
  if (const AchievementItem* templ = mItem.get())
    TransformTools::GrowList(mItemList, *templ, list.size());
  // Goes over all rows, not just the filled ones: if an earlier tab needed 5 and this one has 3,
  // rows 3 and 4 are hidden and kept for reuse.
  for (size_t k = 0; k < mItemList.size(); ++k) {
    AchievementItem* row = mItemList[k].get();
    if (!row) continue;
    row->node().setName(fmt::format("AchieveItem{}", k));
    row->node().setActive(k < list.size());
    if (k < list.size()) row->Show(*list[k]);
  }
}

void AchievementUI::DrawWorldTxt() {
  for (const auto& handle : mBtnWorldList)
    if (AchWorldBtn* tab = handle.get()) tab->DrawPercent();
  GlobalData& data = GlobalData::Ins();
  // Storing the count here is what ends a refresh; otherwise winLogic would redraw on every frame
  // after a completion.
  mDrawnFinished = data.GetAchMgr().achFinishNum();
  if (engine::Text* points = mAchNum.get())
    points->setText(fmt::format("{}", data.GetExParamI(AchievementData::AchPointID)));
  if (engine::Text* count = mAchCount.get()) count->setText(fmt::format("{}", mDrawnFinished));
}

void AchievementUI::winLogic(float /*delTime*/) {
  // An achievement completed while the list is open (its announcement confirmed on top of it)
  // shows at once: the rows of the selected tab, the percentages and the header.
  if (!mInited || !LoadedGameData()) return;
  // The unchanged count is the usual case and leaves the rows alone.
  if (GlobalData::Ins().GetAchMgr().achFinishNum() == mDrawnFinished) return;
  // Calls ShowRows directly, because OnBtnWorld would also play the click sound.
  if (AchWorldBtn* tab = mCurBtn.get()) ShowRows(tab->mID);
  DrawWorldTxt();
}

}  // namespace tl
