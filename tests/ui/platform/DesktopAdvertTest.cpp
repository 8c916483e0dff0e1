// The desktop advert as a player meets it: the exchange shop's share button plays an advert on
// screen with a countdown; watched to the end it pays the shop's 700 coins, its close button ends
// it without reward, and by its setting it closes itself, fails to play or never loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GlobalData.h"
#include "services/DesktopPlatform.h"
#include "services/SDKManager.h"
#include "ui/menu/MenuTestSupport.h"

namespace tl {
namespace {

// Presses the shop's share button in a full game and compares the gold before and after, once for
// each way an advert can end. atShop fixes the advert mode and walks to the shop. The tests then
// let game time pass and check the window, the gold and SDKManager's state, where cacheSuccess
// tells that the next advert is loaded and waiting() that one is still pending.
const std::string kShop = testing::kMiddle + "GodSpaceUI/";
const std::string kAdvert = testing::kTop + "AdvertUI/";

int gold() {
  return static_cast<int>(GlobalData::Ins().GetProperty(GlobalData::GoldID));
}

std::unique_ptr<testing::GameDriver> atShop(DesktopAdverts::Mode mode) {
  // The mode is set in the setup callback because the first advert loads as early as the loading
  // screen; set after atMainMenu returns, it would come too late for that one.
  auto game = testing::atMainMenu({}, [mode] { DesktopAdverts::Ins().mMode = mode; });
  game->click(testing::kMain + "Btn_Shop");
  game->step();
  return game;
}

TEST(DesktopAdvert, WatchedToTheEndItPaysOnceAndTheNextOneIsReady) {
  auto game = atShop(DesktopAdverts::Mode::Ready);
  ASSERT_TRUE(SDKManager::Ins().cacheSuccess) << "loaded at the loading screen";
  const int before = gold();
  game->click(kShop + "Btn_Shar");
  ASSERT_TRUE(isOpen(*game, kAdvert));
  EXPECT_EQ(game->text(kAdvert + "Panel/Count"), "5 秒后获得奖励");
  game->advance(2);
  EXPECT_EQ(game->text(kAdvert + "Panel/Count"), "3 秒后获得奖励");
  EXPECT_EQ(gold(), before);
  // 2 + 3.1 = 5.1 seconds, just past the countdown of 5.
  game->advance(3.1);
  EXPECT_FALSE(isOpen(*game, kAdvert));
  EXPECT_EQ(gold(), before + 700);
  game->step();
  EXPECT_TRUE(SDKManager::Ins().cacheSuccess);
  // Six seconds is longer than a whole countdown, so a reward paid a second time would show up
  // here.
  game->advance(6);
  EXPECT_EQ(gold(), before + 700) << "paid once";
}

TEST(DesktopAdvert, ItsCloseButtonEndsItWithoutRewardAndTheScreenStaysAsItWas) {
  auto game = atShop(DesktopAdverts::Mode::Ready);
  const int before = gold();
  game->click(kShop + "Btn_Shar");
  game->advance(1);
  game->click(kAdvert + "Panel/Btn_Close");
  EXPECT_FALSE(isOpen(*game, kAdvert));
  EXPECT_TRUE(isOpen(*game, kShop));
  game->advance(6);
  EXPECT_EQ(gold(), before);
  EXPECT_FALSE(SDKManager::Ins().mAtSDK.waiting());
  EXPECT_TRUE(SDKManager::Ins().cacheSuccess) << "the next one loaded";
}

TEST(DesktopAdvert, BySettingItClosesItselfFailsOrNeverLoadsAndPaysNothing) {
  struct Case {
    const char* name;
    DesktopAdverts::Mode mode;
    bool shows;
    std::vector<std::string> tips;
  };
  const Case cases[] = {
      {"close", DesktopAdverts::Mode::Close, true, {}},
      {"fail", DesktopAdverts::Mode::Fail, false, {}},
      {"unavailable", DesktopAdverts::Mode::Unavailable, false, {"广告加载中"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = atShop(c.mode);
    // The prompts are compared as a whole list below, so those left from the start must have faded
    // first.
    testing::waitTipsOut(*game);
    const int before = gold();
    game->click(kShop + "Btn_Shar");
    EXPECT_EQ(isOpen(*game, kAdvert), c.shows);
    EXPECT_EQ(testing::tips(*game), c.tips);
    game->advance(6);
    EXPECT_FALSE(isOpen(*game, kAdvert));
    EXPECT_EQ(gold(), before);
    EXPECT_FALSE(SDKManager::Ins().mAtSDK.waiting());
  }
}

}  // namespace
}  // namespace tl
