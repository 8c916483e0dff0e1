// The main menu as a player uses it: the currency panel, the entry without the store login, the
// buttons of screens still to come, the start, and the way back from a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "data/GlobalData.h"
#include "engine/ui/Text.h"
#include "rules/ValueTypes.h"
#include "ui/UIMgr.h"
#include "ui/menu/MainUI.h"
#include "ui/menu/MenuTestSupport.h"
#include "ui/menu/MoneyList.h"

namespace tl {
namespace {

using testing::isOpen;
using testing::kMain;
using testing::kTop;
using testing::ui;

// Looks the window up afresh on each call, so it also reaches a menu that was rebuilt in between.
// The result is dereferenced unchecked and the cast to a reference throws on another class, so
// call it only while the main menu is open.
MainUI& menu() {
  return dynamic_cast<MainUI&>(*ui().getDicWindow("MainUI"));
}

// With the default type the value replaces the old one. With Add or Dec it is a positive amount to
// add or take, so a Dec of 33 lowers the parameter by 33.
void setParam(int32_t id, int32_t value, SetValueTypeEnum type = SetValueTypeEnum::Set) {
  GlobalData::Ins().SetExParamI(id, value, type);
}

// Spelled exactly as the child nodes are named, "Wite" and "Perpo" included, because these strings
// become parts of node paths.
const char* const kCurrencies[] = {"Coin", "Wite", "Green", "Blue", "Perpo", "Yellow"};

TEST(MainMenu, TheCurrencyPanelShowsGoldAndTheFiveGemsAndFollowsTheirChanges) {
  auto game = testing::atMainMenu({}, [] {
    // Runs before the first frame, so the panel starts with these values. Each currency gets a
    // different number (1234567 for i = 0, then 11, 21, up to 51), so two swapped labels would be
    // noticed.
    for (int32_t i = 0; i < 6; ++i) setParam(1000000 + i, i == 0 ? 1234567 : 10 * i + 1);
  });
  // Reads the label anew at each call, which lets the same helper serve before and after the
  // changes.
  const auto amount = [&](const char* currency) {
    return game->text(kMain + "MoneyBar/" + currency + "/Num");
  };
  const std::vector<std::string> shown = {amount("Coin"), amount("Wite"),  amount("Green"),
                                          amount("Blue"), amount("Perpo"), amount("Yellow")};
  EXPECT_EQ(shown, (std::vector<std::string>{"1234567", "11", "21", "31", "41", "51"}));

  // No frame is stepped between the changes and the reads, so the labels must follow the change
  // itself: 1234567 - 33 = 1234534 and 41 + 5 = 46.
  setParam(GlobalData::GoldID, 33, SetValueTypeEnum::Dec);
  setParam(1000004, 5, SetValueTypeEnum::Add);
  EXPECT_EQ(amount("Coin"), "1234534");
  EXPECT_EQ(amount("Perpo"), "46");
}

// The shop's panel on the top layer: a node "Money" as its template holds it.
MoneyList& placeMoneyPanel() {
  engine::Node& panel = ui().GetTrans("UITop")->createChild("Money");
  // The labels are built before MoneyList is added below, so they exist whenever the component
  // looks them up.
  for (const char* currency : kCurrencies)
    panel.createChild(currency).createChild("Num").addComponent<engine::Text>();
  return panel.addComponent<MoneyList>();
}

TEST(MainMenu, TheTopLayerPanelOpensClosesAndShowsWhatChangedWhileItWasHidden) {
  {
    // The inner block destroys this game before the next one starts. Here no "Money" node is
    // placed beforehand, which is the case where the menu must make the panel itself.
    auto game = testing::atMainMenu();
    menu().OpenMoneyList();
    ASSERT_NE(menu().MoneyList.get(), nullptr) << "without a panel it is made from its template";
    EXPECT_TRUE(isOpen(*game, kTop + "Money/Coin/Num"));
  }
  auto game = testing::atMainMenu();
  // Has to be placed before OpenMoneyList, which would otherwise make a panel of its own as in the
  // block above.
  MoneyList& panel = placeMoneyPanel();
  game->step();
  menu().OpenMoneyList();
  EXPECT_EQ(menu().MoneyList.get(), &panel) << "the active node \"Money\" is taken";
  menu().CloseMoneyList();
  EXPECT_FALSE(panel.node().activeSelf());

  // Both values change while the panel is inactive, and no frame is stepped after opening it, so
  // opening alone has to refresh the labels.
  setParam(GlobalData::GoldID, 70);
  setParam(1000002, 8);
  menu().OpenMoneyList();
  EXPECT_TRUE(panel.node().activeSelf());
  EXPECT_EQ(game->text(kTop + "Money/Coin/Num"), "70");
  EXPECT_EQ(game->text(kTop + "Money/Green/Num"), "8");
  // Hidden, it no longer listens.
  menu().CloseMoneyList();
  const auto& listeners = Singleton<BroadcastMgr>::Ins().mBroadcastDic;
  // A number copied while the panel is hidden, whereas listeners is a reference that sees later
  // changes. Comparing the difference keeps the test independent of how many others listen for
  // gold. The at() call needs an entry for ChangeGold to exist and throws without one.
  const size_t goldListeners = listeners.at(BroadcastEnum::ChangeGold).size();
  menu().OpenMoneyList();
  EXPECT_EQ(listeners.at(BroadcastEnum::ChangeGold).size(), goldListeners + 1);
}

TEST(MainMenu, TheLeaderboardFetchesTheRankingAndOpensNothingUntilItArrives) {
  auto game = testing::atMainMenu();
  // Cleared so that the text found below can come only from the click, not from the start of the
  // game.
  game->log().clear();
  game->click(kMain + "Btn_Rank");
  EXPECT_TRUE(testing::logged(*game, "GetAchTop")) << "the ranking is fetched";
  EXPECT_TRUE(testing::tips(*game).empty());
  EXPECT_FALSE(isOpen(*game, testing::kMiddle + "RankUI"));
}

TEST(MainMenu, StartOpensTheWorldChooserAndSendsTheGuideStepUntilTheChooserWasSeen) {
  for (const bool seen : {false, true}) {
    SCOPED_TRACE(seen);
    auto game = testing::atMainMenu({}, [&] { GlobalData::Ins().FITCW = seen; });
    game->log().clear();
    game->click(kMain + "Btn_Start");
    // Comparing with !seen checks both directions: the step must be logged when FITCW is false and
    // must be absent when it is true.
    EXPECT_EQ(testing::logged(*game, "GuideHitPoint cid=2 type=1"), !seen);
    // Either outcome proves that the chooser was asked for: the window is registered, or the log
    // reports that its prefab could not be loaded.
    EXPECT_TRUE(ui().getDicWindow("ChooseWorldUI") ||
                game->log().contains("loadPrefab = null Prefab/UI/Window/ChooseWorldUI/"
                                     "ChooseWorldUI"))
        << "the chooser is opened";
  }
}

TEST(MainMenu, WithoutAStoredLoginTheLoginButtonOpensTheLoginDialogAndTheEntryButtonsStay) {
  // Uses startGame rather than atMainMenu, because atMainMenu clicks "Btn_OtherP" and would
  // already have entered without the login.
  auto game = testing::startGame({}, [] { GlobalData::Ins().Agreet = true; });
  game->advance(3.1);
  EXPECT_TRUE(testing::logged(*game, "当前未登录")) << "the menu asked whether one is logged in";
  game->log().clear();
  game->click(kMain + "Btn_Wact");
  EXPECT_TRUE(isOpen(*game, testing::kTop + "LoginUI"));
  EXPECT_TRUE(isOpen(*game, kMain + "Btn_Wact"));
  EXPECT_FALSE(isOpen(*game, kMain + "Btn_Start"));
  // Opening the dialog is not yet a login: the value stays -1 here and becomes 1 only through
  // OnLogin, as the next test shows.
  EXPECT_EQ(GlobalData::Ins().misLoding, -1);
}

TEST(MainMenu, ALoginSendsTheFirstGuideStepOncePerSavedGame) {
  auto game = testing::startGame({}, [] { GlobalData::Ins().Agreet = true; });
  game->advance(3.1);
  game->log().clear();
  menu().OnLogin();  // as the store login answers once it succeeds
  menu().OnLogin();
  EXPECT_TRUE(isOpen(*game, kMain + "Btn_Start"));
  EXPECT_EQ(GlobalData::Ins().misLoding, 1);
  EXPECT_TRUE(GlobalData::Ins().FITL);
  // Counted line by line, since logged() would only tell that the step was sent at least once.
  // Each comparison adds 0 or 1, and two logins must still give 1.
  int sent = 0;
  for (const auto& line : game->log().entries())
    sent += line.message.find("GuideHitPoint cid=1 type=2") != std::string::npos;
  EXPECT_EQ(sent, 1);
}

TEST(MainMenu, BackFromARunTheFreshMenuEntersAtOnceWithoutAskingTheLogin) {
  auto game = testing::atMainMenu();
  // The first menu asked for the login during start-up, so without clearing the log its line would
  // be mistaken for a question from the fresh menu.
  game->log().clear();
  ui().BackToMain();
  game->step();
  EXPECT_TRUE(isOpen(*game, kMain + "Btn_Start"));
  EXPECT_FALSE(isOpen(*game, kMain + "Btn_OtherP"));
  EXPECT_FALSE(testing::logged(*game, "当前未登录"));
}

}  // namespace
}  // namespace tl
