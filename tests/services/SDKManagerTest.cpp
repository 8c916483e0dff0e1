// The desktop's outside services: no advert is ever ready, and the store login answers "not
// logged in"; callbacks that would grant something never run. With an advert service an advert
// plays only when one has loaded.
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/PromptBox.h"
#include "services/SDKManager.h"
#include "services/TestAdverts.h"
#include "ui/BaseUIMgr.h"

namespace tl {
namespace {

TEST(SDKManager, AnAdvertIsNotReadyItsPromptShowsAndItsRewardNeverComes) {
  testing::GameDriver game(TL_PACK_RESOURCES);
  bool rewarded = false;
  SDKManager::Ins().PlayerAdvertisement([&] { rewarded = true; }, "时光回溯");
  game.step(2);
  engine::Node* nearest = BaseUIMgr::Ins()->GetTrans("UINearest");
  ASSERT_NE(nearest, nullptr);
  ASSERT_EQ(nearest->childCount(), 1u);
  const PromptBox* box = nearest->child(0)->getComponent<PromptBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(game.log().contains("SDKManager.PlayerAdvertisement 时光回溯: no advert is ready",
                                  engine::LogLevel::Info));
  game.step(300);
  EXPECT_FALSE(rewarded);
}

TEST(SDKManager, AnAdvertPlaysOnlyOnceLoadedAndItsRewardComesWhenWatchedToTheEnd) {
  testing::GameDriver game(TL_PACK_RESOURCES);
  testing::TestAdverts adverts;
  adverts.mHold = true;
  int rewarded = 0;
  SDKManager::Ins().PlayerAdvertisement([&] { ++rewarded; }, "丹药重置");
  // The second call finds no advert loaded: it is not played.
  SDKManager::Ins().PlayerAdvertisement([&] { rewarded += 10; }, "丹药重置");
  game.step(2);
  EXPECT_EQ(adverts.mPlayed, 1);
  EXPECT_EQ(rewarded, 0);
  EXPECT_TRUE(game.log().contains("SDKManager.PlayerAdvertisement 丹药重置: no advert is ready",
                                  engine::LogLevel::Info));
  adverts.finish();
  EXPECT_EQ(rewarded, 1);
  // Closed early: no reward, and the next advert is ready again.
  SDKManager::Ins().PlayerAdvertisement([&] { rewarded += 100; }, "丹药重置");
  adverts.close();
  EXPECT_EQ(rewarded, 1);
  EXPECT_TRUE(SDKManager::Ins().cacheSuccess);
}

TEST(SDKManager, TheStoreLoginAnswersNotLoggedIn) {
  testing::GameDriver game(TL_PACK_RESOURCES);
  int called = 0;
  SDKManager::Ins().InitSDK();
  SDKManager::Ins().CheackLogin([&] { ++called; });
  SDKManager::Ins().TTLoginGame([&] { ++called; });
  game.step(2);
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(game.log().contains("当前未登录", engine::LogLevel::Info));
}

}  // namespace
}  // namespace tl
