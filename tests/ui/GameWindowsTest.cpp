/*
 * Drives game windows and the window manager on the test pack and checks what they leave behind in
 * the global data. OpenWindow starts a game, builds one window in code and opens it on the top
 * layer, after which the tests call its button handlers directly. The UIMgr tests start a run,
 * return to the main menu and follow the run session between the two. A step follows a handler
 * where the test expects a window to have closed.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AppTestSupport.h"
#include "app/Game3DRoot.h"
#include "data/AchievementManager.h"
#include "data/GlobalData.h"
#include "data/GoodsSystem.h"
#include "engine/HeadlessBackends.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/ValueTypes.h"
#include "run/TxtDirector.h"
#include "ui/ScreenTestSupport.h"
#include "ui/UIMgr.h"
#include "ui/achieve/AchieveUnlockUI.h"
#include "ui/run/ReBackUI.h"
#include "util/MyTools.h"

namespace tl {
namespace {

using engine::Node;
using testing::ui;

constexpr int32_t kCounter = 3005;  // events 2101 and 2102 add 1 and 10 to it

// The game on the test pack with a window of class W built in code (no window templates are
// shipped yet) and opened on the top layer under `name`; `build` adds its nodes.
template <class W>
struct OpenWindow {
  // Starts the game before the constructor body runs, which needs the window manager to exist.
  testing::GameDriver game{TL_PACK_RESOURCES};
  W* window = nullptr;

  OpenWindow(const std::string& path, const std::function<void(Node&)>& build) {
    BaseUIMgr& ui = *BaseUIMgr::Ins();
    // The node is named after the last part of the path, "BackUI" for "SettingUI/BackUI". A path
    // without a slash is used whole, since rfind then gives npos and adding 1 wraps to 0.
    Node& node = ui.GetTrans("UITop")->createChild(path.substr(path.rfind('/') + 1));
    // Runs before the window component is added and used, so build can also set the global data
    // that the window reads as it opens.
    build(node);
    window = &node.addComponent<W>();
    window->OnUsed(false);
    EXPECT_EQ(ui.addWindowToTopLayer(path, -1), window);
    game.step();
  }
};

TEST(ReBackUI, TwoRescuesADayAreFreeAndAGrantedOneRunsItsEventAndCloses) {
  struct Case {
    int32_t usedToday;
    bool freeMark;
    bool rescued;
  };
  for (const Case& c : {Case{0, true, true}, Case{1, true, true}, Case{2, false, false}}) {
    OpenWindow<ReBackUI> back("SettingUI/BackUI", [&](Node& node) {
      ReBackUI::BuildNodes(node);
      GlobalData::Ins().mTimeRecallNum = c.usedToday;
      // A marker value: finding 123 afterwards means the rescue did not write the time.
      GlobalData::Ins().mTimeRecall = 123;
    });
    // The rescue event comes first and the refusal event second. They add 10 and 1 to the counter,
    // so its value tells which of them ran, and 0 means neither did.
    back.window->SetNextId(2102, 2101);
    EXPECT_EQ(back.window->mFree.get()->activeSelf(), c.freeMark) << c.usedToday;
    EXPECT_EQ(back.window->mAD.get()->activeSelf(), !c.freeMark) << c.usedToday;

    const int64_t asked = MyTools::getCurWSec();
    // With two rescues already used today this grants nothing: the counter stays 0, the number
    // used stays 2 and the window remains open.
    back.window->OnAdSure();
    back.game.step();
    GlobalData& data = GlobalData::Ins();
    EXPECT_EQ(data.GetExParamI(kCounter), c.rescued ? 10 : 0) << c.usedToday;
    EXPECT_EQ(data.mTimeRecallNum, c.rescued ? c.usedToday + 1 : c.usedToday);
    // The first rescue of the day records when it was taken.
    EXPECT_EQ(data.mTimeRecall, c.usedToday == 0 ? asked : 123) << c.usedToday;
    EXPECT_EQ(BaseUIMgr::Ins()->getDicWindow("BackUI") != nullptr, !c.rescued) << c.usedToday;
  }
}

TEST(ReBackUI, RefusingRunsTheRefusalEventOrOpensTheEndScreenAndCloses) {
  // A refusal event of 0 means there is none to run, and the end screen opens instead.
  for (const int32_t downID : {2101, 0}) {
    OpenWindow<ReBackUI> back("SettingUI/BackUI", ReBackUI::BuildNodes);
    back.window->SetNextId(2102, downID);
    back.window->OnClickCansel();
    back.game.step();
    EXPECT_EQ(GlobalData::Ins().GetExParamI(kCounter), downID == 0 ? 0 : 1) << downID;
    EXPECT_EQ(BaseUIMgr::Ins()->getDicWindow("EndUI") != nullptr, downID == 0) << downID;
    EXPECT_EQ(BaseUIMgr::Ins()->getDicWindow("BackUI"), nullptr) << downID;
  }
}

TEST(AchieveUnlockUI, ConfirmingWorksOffTheQueueShowingEachAchievementsRewards) {
  OpenWindow<AchieveUnlockUI> announce("AchievementUI/AchieveUnlockUI",
                                       AchieveUnlockUI::BuildNodes);
  AchieveUnlockUI& window = *announce.window;
  AchievementManager& achievements = GlobalData::Ins().GetAchMgr();
  const auto text = [&](const char* path) {
    return window.node().find(path)->getComponent<engine::Text>()->text();
  };
  const auto shown = [&](const char* path) { return window.node().find(path)->activeSelf(); };

  // 1000 gold completes "富有" (5: 50 gold and 10 points) and the chain head "收藏家一" (13: gems).
  GlobalData::Ins().SetExParamI(GlobalData::GoldID, 1000, SetValueTypeEnum::Add);
  ASSERT_EQ(achievements.datas().size(), 2u);
  EXPECT_EQ(text("Name"), "富有");
  EXPECT_EQ(text("Coin/Num"), "50");
  EXPECT_EQ(text("Ach"), "成就点数+10");
  EXPECT_FALSE(shown("Pice"));

  window.OnBtnOK();
  AchievementData& next = *achievements.GetAchievement(13);
  // The achievement on screen stays at the head of the queue until it is confirmed, so after the
  // first confirmation the queue holds just the one now shown.
  ASSERT_EQ(achievements.datas(), std::vector<AchievementData*>{&next});
  EXPECT_EQ(window.mData, &next);
  EXPECT_TRUE(next.mIsEnd) << "the next one is granted as it is shown";
  EXPECT_EQ(text("Name"), "收藏家一");
  EXPECT_FALSE(shown("Coin"));
  EXPECT_FALSE(shown("Ach"));
  EXPECT_TRUE(shown("Pice"));

  // Confirming the last one empties the queue, and the window closes instead of showing another.
  window.OnBtnOK();
  announce.game.step();
  EXPECT_TRUE(achievements.datas().empty());
  EXPECT_EQ(BaseUIMgr::Ins()->getDicWindow("AchieveUnlockUI"), nullptr);
}

// A run scene placed by hand (the text-run template comes with the in-run screen): a game root
// with a director below it.
TxtDirector& placeRunScene(AppMgr& app) {
  Node& root = app.node().createChild("TxtRoot");
  TxtDirector& director = root.createChild("Director").addComponent<TxtDirector>();
  app.ChangeGameRoot(&root.addComponent<Game3DRoot>(), true);
  return director;
}

TEST(UIMgr, ShowTxtGameStartsTheDirectorOfTheRunSceneWithTheCurrentHeroAndWorld) {
  testing::GameDriver game(TL_PACK_RESOURCES);
  GlobalData& data = GlobalData::Ins();
  data.SetCurHero(1);
  data.SetCurWorld(1001);
  TxtDirector& director = placeRunScene(game.app());
  // Gives the director a round other than 0, so that the check below proves a reset and not merely
  // a starting value.
  director.SetCurRound(SetValueTypeEnum::Set, 5);

  // With false the scene already in place is kept, so the director placed by hand is the one that
  // gets the hero and the world.
  ui().ShowTxtGame(false);
  EXPECT_EQ(director.GetHero(), data.GetHero(1));
  EXPECT_EQ(director.GetWorld(), &data.GetTotalWorlds().at(1001));
  EXPECT_EQ(director.GetCurRound(), 0) << "a new run";
  EXPECT_NE(ui().getGameUI(), nullptr) << "the in-run screen opened";
  EXPECT_EQ(game.audio().music(), "Audio/Music/game");

  // Asked to drop the scene, it builds a fresh one from the template, whose director starts.
  ui().ShowTxtGame(true);
  Game3DRoot* fresh = game.app().get3DRoot();
  ASSERT_NE(fresh, nullptr);
  const Node* directorNode = fresh->node().findChild("Director");
  ASSERT_NE(directorNode, nullptr);
  const TxtDirector* started = directorNode->getComponent<TxtDirector>();
  ASSERT_NE(started, nullptr);
  // The old scene was to be dropped, so only the address of its director is used here and nothing
  // is read through it.
  EXPECT_NE(started, &director);
  EXPECT_EQ(started->GetWorld(), &data.GetTotalWorlds().at(1001));
}

TEST(UIMgr, BackToMainEmptiesTheCurrentHerosRunGoods) {
  testing::GameDriver game(TL_PACK_RESOURCES);
  GlobalData& data = GlobalData::Ins();
  data.SetCurHero(1);
  data.GetCurHero()->AddGoods(data.GetGoodsSys().CreateGoods(515));
  // Without this check the test would also pass if the goods had never been added.
  ASSERT_FALSE(data.GetCurHero()->GetGoodsList().empty());
  ui().BackToMain();
  EXPECT_TRUE(data.GetCurHero()->GetGoodsList().empty());
}

TEST(UIMgr, TheRunOnScreenHasOneSessionUntilTheReturnToTheMainMenu) {
  testing::GameDriver game(TL_PACK_RESOURCES);
  EXPECT_EQ(ui().GetRunSession(), nullptr);
  RunSession& first = ui().NewRunSession();
  EXPECT_EQ(RunSession::Active(), &first);
  RunSession& second = ui().NewRunSession();
  EXPECT_EQ(ui().GetRunSession(), &second);
  // From here on first refers to a session that has ended, so it must not be used again.
  EXPECT_EQ(RunSession::Active(), &second) << "the first ended before the second began";
  ui().BackToMain();
  EXPECT_EQ(ui().GetRunSession(), nullptr);
  EXPECT_EQ(RunSession::Active(), nullptr);
}

}  // namespace
}  // namespace tl
