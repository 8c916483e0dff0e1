// Rewarded adverts through SDKManager and the advert wrapper: an advert plays only once loaded,
// pays its reward only when watched to the end, and every end forgets the reward and loads the
// next advert. The desktop advert service behind it without a window: its modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "services/DesktopPlatform.h"
#include "services/HttpManager.h"
#include "services/SDKManager.h"
#include "services/TestAdverts.h"
#include "ui/ScreenTestSupport.h"

namespace tl {
namespace {

// An entry counts once however often the text occurs in it, and the count runs over the whole log
// of the game passed. The tests below that loop over cases build a new GameDriver for each one, so
// a line from an earlier case is not counted again.
int timesLogged(testing::GameDriver& game, std::string_view text) {
  int n = 0;
  for (const auto& line : game.log().entries()) n += line.message.find(text) != std::string::npos;
  return n;
}

TEST(SDKManager, EachEndOfAnAdvertForgetsItsRewardAndTheNextAdvertIsReadyAgain) {
  enum class End { Watched, Closed, Failed };
  struct Case {
    const char* name;
    End end;
    int rewarded;
    const char* line;
  };
  const Case cases[] = {
      {"watched to the end", End::Watched, 1, "奖励回调"},
      {"closed early", End::Closed, 0, "关闭广告"},
      {"failed to play", End::Failed, 0, "播放失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::GameDriver game(TL_PACK_RESOURCES);
    testing::TestAdverts adverts;
    // Held, so the advert is still playing when PlayerAdvertisement returns and the case can
    // choose its end. Without the hold, show() would call finish() at once and the closed and
    // failed cases would be paid as well.
    adverts.mHold = true;
    ASSERT_TRUE(SDKManager::Ins().cacheSuccess);
    int rewarded = 0;
    SDKManager::Ins().PlayerAdvertisement([&] { ++rewarded; }, "丹药重置");
    EXPECT_FALSE(SDKManager::Ins().cacheSuccess);
    EXPECT_EQ(HttpManager::Ins().Adname, "丹药重置");
    EXPECT_EQ(timesLogged(game, "展示回调"), 1);
    // finish() sends the reward, the end of the video, the closing and the next load; close()
    // sends only the last two; fail() sends the play failure and the next load. Only the first
    // path carries a reward event.
    switch (c.end) {
      case End::Watched:
        adverts.finish();
        break;
      case End::Closed:
        adverts.close();
        break;
      case End::Failed:
        adverts.fail();
        break;
    }
    EXPECT_EQ(rewarded, c.rewarded);
    EXPECT_EQ(timesLogged(game, c.line), 1);
    EXPECT_FALSE(SDKManager::Ins().mAtSDK.waiting()) << "the reward is forgotten";
    EXPECT_TRUE(SDKManager::Ins().cacheSuccess) << "the next advert loaded";
    // A reward event arriving late (the old advert's) pays nothing.
    adverts.lateReward();
    // For the watched advert this means the count stays at 1 and does not become 2.
    EXPECT_EQ(rewarded, c.rewarded);
  }
}

TEST(SDKManager, TwoTapsPlayOneAdvertAndTheSecondShowsThePrompt) {
  testing::GameDriver game(TL_PACK_RESOURCES);
  testing::TestAdverts adverts;
  adverts.mHold = true;
  int rewarded = 0;
  SDKManager::Ins().PlayerAdvertisement([&] { ++rewarded; }, "时光回溯");
  // The second callback adds 10, so the total tells which callback was paid: 1 is the first alone,
  // 10 the second alone and 11 both.
  SDKManager::Ins().PlayerAdvertisement([&] { rewarded += 10; }, "时光回溯");
  game.step();
  EXPECT_EQ(adverts.mPlayed, 1);
  EXPECT_EQ(testing::tips(game), std::vector<std::string>{"广告加载中"});
  EXPECT_EQ(timesLogged(game, "SDKManager.PlayerAdvertisement 时光回溯: no advert is ready"), 1);
  adverts.finish();
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(timesLogged(game, "VideoHitPoint"), 6)
      << "Get and GetSucs of the load, Show, PlayOver, Get and GetSucs of the next load";
}

TEST(SDKManager, TheDesktopAdvertServiceByItsMode) {
  using Mode = DesktopAdverts::Mode;
  struct Case {
    const char* name;
    Mode mode;
    bool ready;
    int rewarded;
  };
  const Case cases[] = {
      {"ready", Mode::Ready, true, 1},
      {"close", Mode::Close, true, 0},
      {"fail", Mode::Fail, true, 0},
      {"unavailable", Mode::Unavailable, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::GameDriver game(TL_PACK_RESOURCES);
    DesktopAdverts::setScreen({});  // no window: each advert ends at the next frame
    // The mode is set before InitSDK, so the load that InitSDK asks for already follows it.
    DesktopAdverts::Ins().mMode = c.mode;
    SDKManager::Ins().InitSDK();
    EXPECT_FALSE(SDKManager::Ins().cacheSuccess) << "loading takes a frame";
    game.step();
    EXPECT_EQ(SDKManager::Ins().cacheSuccess, c.ready);
    EXPECT_EQ(timesLogged(game, c.ready ? "加载成功" : "加载失败"), 1);
    int rewarded = 0;
    // In the unavailable mode nothing has loaded, so this request finds no advert and the count
    // stays 0.
    SDKManager::Ins().PlayerAdvertisement([&] { ++rewarded; }, "0");
    // Two frames are needed: the advert ends in the first, and the load that follows takes one
    // more. With a single step the last check on cacheSuccess would come too early.
    game.step(2);
    EXPECT_EQ(rewarded, c.rewarded);
    EXPECT_FALSE(SDKManager::Ins().mAtSDK.waiting());
    EXPECT_EQ(SDKManager::Ins().cacheSuccess, c.ready) << "loaded again after the end";
  }
}

}  // namespace
}  // namespace tl
