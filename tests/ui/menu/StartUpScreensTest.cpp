// The start-up screens as a player meets them: the privacy consent (and its two texts to read),
// loading with its bar and its age notice, then the main menu.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "data/GlobalData.h"
#include "engine/ui/Slider.h"
#include "ui/BaseUIMgr.h"
#include "ui/menu/LodingUI.h"
#include "ui/menu/MenuTestSupport.h"

namespace tl {
namespace {

using testing::isOpen;
using testing::kMain;
using testing::kMiddle;
using testing::kTop;

const std::string kPrivacy = kMiddle + "PrivacyUI/";
const std::string kLoading = kMiddle + "LoadingUI/";

TEST(StartUpScreens, FirstStartAsksForConsentThenLoadsThenShowsTheMainMenu) {
  auto game = testing::startGame();
  ASSERT_TRUE(isOpen(*game, kPrivacy));
  EXPECT_FALSE(isOpen(*game, kLoading));

  game->click(kPrivacy + "Btn_Sure");
  EXPECT_TRUE(GlobalData::Ins().Agreet);
  EXPECT_FALSE(isOpen(*game, kPrivacy));
  ASSERT_TRUE(isOpen(*game, kLoading));
  game->step();
  EXPECT_TRUE(testing::logged(*game, "TTLogin.InitLogin")) << "loading starts the services";

  game->advance(3.1);  // the template fills the bar in 3 seconds
  EXPECT_FALSE(isOpen(*game, kLoading));
  ASSERT_TRUE(isOpen(*game, kMain));
  // Not yet entered: only the two entry buttons.
  EXPECT_TRUE(isOpen(*game, kMain + "Btn_Wact"));
  EXPECT_TRUE(isOpen(*game, kMain + "Btn_OtherP"));
  EXPECT_FALSE(isOpen(*game, kMain + "Btn_Start"));
  EXPECT_FALSE(isOpen(*game, kMain + "Waeting"));

  game->click(kMain + "Btn_OtherP");
  for (const char* button : {"Btn_Start", "Btn_Team", "Btn_Shop", "Btn_MySpace", "Btn_Achievement",
                             "Btn_Rank", "Btn_Setting", "Waeting"})
    EXPECT_TRUE(isOpen(*game, kMain + button)) << button;
  EXPECT_FALSE(isOpen(*game, kMain + "Btn_Wact"));
  EXPECT_FALSE(isOpen(*game, kMain + "Btn_OtherP"));
  EXPECT_EQ(GlobalData::Ins().misLoding, 0);

  // The consent is saved: the next start goes straight to loading.
  const testing::SavedGame save = testing::quit(*game);
  game.reset();
  auto again = testing::startGame(save);
  EXPECT_TRUE(GlobalData::Ins().Agreet);
  EXPECT_FALSE(isOpen(*again, kPrivacy));
  EXPECT_TRUE(isOpen(*again, kLoading));
}

TEST(StartUpScreens, RefusingTheConsentQuitsAndTheNextStartAsksAgain) {
  auto game = testing::startGame();
  game->click(kPrivacy + "Btn_Back");
  EXPECT_FALSE(game->engine().isRunning());
  const testing::SavedGame save = testing::SavedGame::of(*game);
  ASSERT_FALSE(save.mBytes.empty()) << "the quit saves the game as always";
  game.reset();

  auto again = testing::startGame(save);
  EXPECT_FALSE(GlobalData::Ins().Agreet);
  EXPECT_TRUE(isOpen(*again, kPrivacy));
  EXPECT_FALSE(isOpen(*again, kLoading));
}

TEST(StartUpScreens, TheTermsAndTheAgeNoticeOpenOverTheirWindowAndCloseAgain) {
  struct Case {
    const char* button;  // on the consent window, or "Year" on the loading window
    std::string window;
  };
  auto game = testing::startGame();
  for (const Case& c :
       {Case{"bg/Btn_User", kMiddle + "UserUI/"}, Case{"bg/Btn_Agreet", kMiddle + "AgreetUI/"}}) {
    game->click(kPrivacy + c.button);
    ASSERT_TRUE(isOpen(*game, c.window)) << c.button;
    EXPECT_THROW(game->click(kPrivacy + "Btn_Sure"), engine::TestDriverError)
        << "the text covers the consent";
    game->click(c.window + "Btn_ReAd");
    EXPECT_FALSE(isOpen(*game, c.window));
    EXPECT_TRUE(isOpen(*game, kPrivacy));
    EXPECT_FALSE(GlobalData::Ins().Agreet) << "reading is not agreeing";
  }

  game->click(kPrivacy + "Btn_Sure");
  game->click(kLoading + "Year");
  const std::string year = kTop + "YearUI/";
  ASSERT_TRUE(isOpen(*game, year));
  game->click(year + "Btn_ReAd");
  EXPECT_FALSE(isOpen(*game, year));
  EXPECT_TRUE(isOpen(*game, kLoading));
  EXPECT_EQ(game->audio().soundsPlayed().size(), 7u) << "each of the seven presses clicks";
}

// The loading window opened with the fill time of each case, before its first frame.
struct Loading {
  std::unique_ptr<testing::GameDriver> game = testing::startGame();
  LodingUI* window = nullptr;

  explicit Loading(int32_t overTime) {
    window = dynamic_cast<LodingUI*>(
        BaseUIMgr::Ins()->addWindowToMiddleLayer("LoadingUI/LoadingUI", -1));
    if (window) window->OverTime = overTime;
  }
  float bar() const { return game->control<engine::Slider>(kLoading + "Progress").value(); }
  std::string text() const { return game->text(kLoading + "num"); }
};

TEST(StartUpScreens, TheLoadingBarFillsInItsTimeAndTheMainMenuOpensOnTheFrameAfter) {
  struct Case {
    int32_t overTime;
    double before;  // seconds after which the bar is not yet full
    double after;   // seconds by which the main menu is open
  };
  // A fill time above 100 seconds and one of 0 are real divisions too: the one fills, the other
  // is full at once. 7 seconds would take 7.14 with a whole-number rate.
  for (const Case& c : {Case{3, 2.9, 3.04}, Case{7, 6.9, 7.04}, Case{150, 149.5, 150.3},
                        Case{0, 0, 0.04}, Case{-2, 0, 0.04}}) {
    SCOPED_TRACE(c.overTime);
    Loading loading(c.overTime);
    ASSERT_NE(loading.window, nullptr);
    const double frame = c.overTime > 100 ? 0.1 : 0.02;
    if (c.before > 0) {
      const double half = c.overTime / 2.0;
      loading.game->advance(half, frame);
      EXPECT_NEAR(loading.bar(), 0.5, 0.01);
      loading.game->advance(c.before - half, frame);
      EXPECT_LT(loading.bar(), 1);
      EXPECT_FALSE(isOpen(*loading.game, kMain));
      EXPECT_TRUE(isOpen(*loading.game, kLoading));
    } else {
      loading.game->step();
      EXPECT_EQ(loading.bar(), 1) << "full at once";
      EXPECT_EQ(loading.text(), "正在加载游戏...100%");
    }
    // The text shows the whole percent of the bar.
    EXPECT_EQ(loading.text(),
              fmt::format("正在加载游戏...{}%", static_cast<int>(std::floor(loading.bar() * 100))));
    loading.game->advance(c.after - c.before, frame);
    EXPECT_TRUE(isOpen(*loading.game, kMain));
    EXPECT_FALSE(isOpen(*loading.game, kLoading));
  }
}

}  // namespace
}  // namespace tl
