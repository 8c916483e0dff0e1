// The windows of these screens that no screen opens yet: the loading window with an enter
// button, the second settings window, the text input and the victory window, each opened by path
// and then used through its controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GlobalData.h"
#include "engine/HeadlessBackends.h"
#include "engine/ui/Slider.h"
#include "ui/BaseUIMgr.h"
#include "ui/menu/LoadingUI.h"
#include "ui/menu/MenuTestSupport.h"

namespace tl {
namespace {

using testing::isOpen;
using testing::kMain;
using testing::kTop;

// Opens windows by resource path on the top layer of a running game and works them through their
// controls, checking which buttons show and what changes in GlobalData. Each test builds its own
// game first, because openOnTop goes through the shared BaseUIMgr. It passes on the manager's
// result unchecked, so each caller asserts that it is not null before going on.
BaseWindow* openOnTop(const char* path) {
  return BaseUIMgr::Ins()->addWindowToTopLayer(path, -1);
}

TEST(EnterLoading, TheEnterButtonShowsOnceTheBarIsFullAndStartsTheTextRun) {
  struct Case {
    float seconds;
    double hiddenUntil;  // the enter button is still hidden then (negative: never hidden)
  };
  // With 2 seconds the bar is read at 1 second (about 0.5) and the button is still hidden at 1 +
  // 0.9 = 1.9. With 0 seconds there is no halfway point, so the negative limit skips those checks.
  for (const Case& c : {Case{2, 1.9}, Case{0, -1}}) {
    SCOPED_TRACE(c.seconds);
    auto game = testing::atMainMenu();
    auto* window = dynamic_cast<LoadingUI*>(openOnTop("LoadingUI/EnterUI"));
    ASSERT_NE(window, nullptr);
    window->mLoadingSec = c.seconds;
    const std::string path = kTop + "EnterUI/";
    if (c.hiddenUntil > 0) {
      game->advance(c.seconds / 2);
      EXPECT_NEAR(game->control<engine::Slider>(path + "Progress").value(), 0.5, 0.02);
      game->advance(c.hiddenUntil - c.seconds / 2);
      EXPECT_FALSE(isOpen(*game, path + "Btn_Enter"));
    }
    // For the 2 second case this runs on to 4 seconds in all, well past the full bar, so it also
    // shows that the window waits for the button and does not close by itself.
    game->advance(c.seconds + 0.1);
    EXPECT_EQ(game->control<engine::Slider>(path + "Progress").value(), 1);
    ASSERT_TRUE(isOpen(*game, path + "Btn_Enter"));

    GlobalData::Ins().SetCurHero(1);
    GlobalData::Ins().SetCurWorld(1001);
    game->click(path + "Btn_Enter");
    EXPECT_FALSE(isOpen(*game, path));
    EXPECT_FALSE(isOpen(*game, kMain)) << "the main menu is hidden";
    EXPECT_EQ(game->audio().music(), "Audio/Music/game") << "the text run has started";
  }
}

TEST(SecondSettings, EachSwitchWritesItsNewStateIntoItsLabel) {
  // Vibration is turned off before the window opens, so the two switches start in opposite states
  // and a label with fixed text would fail for one of them.
  auto game = testing::atMainMenu({}, [] { GlobalData::Ins().mShake = false; });
  ASSERT_NE(openOnTop("SettingUI/SettingUI"), nullptr);
  const std::string panel = kTop + "SettingUI/Panel/";
  EXPECT_EQ(game->text(panel + "Btn_Sound/Text"), "音效:开");
  EXPECT_EQ(game->text(panel + "Btn_Shake/Text"), "震动:关") << "as the switch is, from the start";

  game->click(panel + "Btn_Sound");
  game->click(panel + "Btn_Shake");
  EXPECT_EQ(game->text(panel + "Btn_Sound/Text"), "音效:关");
  EXPECT_EQ(game->text(panel + "Btn_Shake/Text"), "震动:开");
  EXPECT_FALSE(GlobalData::Ins().mSoundEff);
  EXPECT_TRUE(GlobalData::Ins().mShake);

  game->click(panel + "Btn_Close");
  EXPECT_FALSE(isOpen(*game, kTop + "SettingUI"));
}

TEST(TextInput, TheConfirmButtonShowsOnlyWhileTheFieldHoldsText) {
  auto game = testing::atMainMenu();
  ASSERT_NE(openOnTop("SettingUI/InputUI"), nullptr);
  const std::string input = kTop + "InputUI/";
  game->step();
  EXPECT_FALSE(isOpen(*game, input + "Btn_Ok"));
  EXPECT_TRUE(isOpen(*game, input + "Btn_CanNotPress"));
  game->click(input + "Btn_CanNotPress");
  EXPECT_TRUE(isOpen(*game, input)) << "the stand-in does nothing";

  game->typeText(input + "Input", "山中旅人");
  EXPECT_TRUE(isOpen(*game, input + "Btn_Ok"));
  EXPECT_FALSE(isOpen(*game, input + "Btn_CanNotPress"));
  game->click(input + "Btn_Ok");
  EXPECT_FALSE(isOpen(*game, input));
}

TEST(Victory, WhileItShowsTheSceneStandsStillUntilAButtonClosesIt) {
  for (const char* button : {"Btn_Next", "Btn_Retry", "Btn_Quit"}) {
    SCOPED_TRACE(button);
    auto game = testing::atMainMenu();
    // The prompt is raised before the window, so it is already on screen when the scene stops. The
    // same 3 seconds that leave it untouched here are enough to clear it once the window is
    // closed.
    BaseUIMgr::Ins()->showTips("山风", 1);
    ASSERT_NE(openOnTop("MainUI/WinUI"), nullptr);
    game->advance(3);
    EXPECT_EQ(testing::tips(*game), std::vector<std::string>{"山风"}) << "the prompt is paused";

    game->click(kTop + "WinUI/Panel/" + button);
    EXPECT_FALSE(isOpen(*game, kTop + "WinUI"));
    game->advance(3);
    EXPECT_TRUE(testing::tips(*game).empty()) << "it fades again";
  }
}

}  // namespace
}  // namespace tl
