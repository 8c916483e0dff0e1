// Deaths on screen with the rescue offer: the pack's story world 1004 (the mountain path needs
// Body 20; a weaker hero falls to death at 2960, whose rescue entry offers 2962 and refuses with
// 2961) played by a hero whose gene chain holds the rescue gene. Two rescues a day are free; the
// third asks for an advert, which the desktop never has ready.
#include <gtest/gtest.h>

#include <string>

#include "data/GlobalData.h"
#include "services/TestAdverts.h"
#include "ui/run/RunScreenSupport.h"

namespace tl {
namespace {

using namespace testing;

constexpr int32_t kFallWorld = 1004;
const std::string kBack = kTop + "BackUI/";

// A run that falls from the mountain; answers with the rescue offer on screen.
void fall(ScreenGame& screen) {
  GameDriver& game = *screen;
  screen.startRun(kFallWorld, kHero, {5, 10, 0, 0});
  // A start may complete an achievement, announced in front of the screen.
  confirmAchievements(game);
  tapScreen(game);  // "路分三条。"
  choose(game, 1);  // the mountain path, too weak for it
  EXPECT_EQ(newestText(game), "你倒在谷底。");
  tapScreen(game);
  ASSERT_TRUE(isOpen(game, kBack.substr(0, kBack.size() - 1))) << "the rescue is offered";
}

// From a paragraph to the main menu: taps until the end screen, then its OK.
void finish(GameDriver& game) {
  for (int i = 0; i < 10 && !ui().getDicWindow("EndUI"); ++i) tapScreen(game);
  ASSERT_NE(ui().getDicWindow("EndUI"), nullptr);
  game.step();
  confirmAchievements(game);
  game.click(kMiddle + "EndUI/Btn_Ok");
  game.step();
}

TEST(RescueOnScreen, TwoFreeRescuesADayThenTheThirdAsksForAnAdvert) {
  ScreenGame screen(TL_PACK_RESOURCES);
  GameDriver& game = *screen;
  unlockGenes(kHero);
  GlobalData& data = GlobalData::Ins();
  testing::NoAdverts noAdverts;

  // First death: the free rescue, tapped twice before the frame that carries it out.
  fall(screen);
  EXPECT_TRUE(isOpen(game, kBack + "BG/BtnRew/Free"));
  EXPECT_FALSE(isOpen(game, kBack + "BG/BtnRew/AD"));
  const engine::Vector2 rescue = game.get(kBack + "BG/BtnRew").screenRect().center();
  for (int tap = 0; tap < 2; ++tap) {
    game.inject(engine::InputEvent::pointerDown(rescue));
    game.inject(engine::InputEvent::pointerUp(rescue));
  }
  game.step(2);
  EXPECT_EQ(data.mTimeRecallNum, 1) << "one rescue, however often it was tapped";
  EXPECT_NE(data.mTimeRecall, 0) << "the first of the day records its time";
  EXPECT_EQ(ui().getDicWindow("BackUI"), nullptr);
  EXPECT_EQ(newestText(game), "时光倒流。");
  finish(game);

  // Second death: the second free rescue.
  fall(screen);
  EXPECT_TRUE(isOpen(game, kBack + "BG/BtnRew/Free"));
  game.click(kBack + "BG/BtnRew");
  game.step();
  EXPECT_EQ(data.mTimeRecallNum, 2);
  EXPECT_EQ(newestText(game), "时光倒流。");
  finish(game);

  // Third death: the rescue needs an advert, which is not ready; refusing ends the run.
  fall(screen);
  EXPECT_FALSE(isOpen(game, kBack + "BG/BtnRew/Free"));
  EXPECT_TRUE(isOpen(game, kBack + "BG/BtnRew/AD"));
  game.click(kBack + "BG/BtnRew");
  game.step();
  EXPECT_EQ(tips(game), std::vector<std::string>{"广告加载中"});
  EXPECT_EQ(data.mTimeRecallNum, 2);
  EXPECT_TRUE(isOpen(game, kBack.substr(0, kBack.size() - 1))) << "the offer stands";
  EXPECT_EQ(newestText(game), "你倒在谷底。");
  game.click(kBack + "BG/BtnSq");
  game.step();
  EXPECT_EQ(ui().getDicWindow("BackUI"), nullptr);
  EXPECT_EQ(newestText(game), "你没有再醒来。");
  finish(game);
  EXPECT_NE(ui().getDicWindow("MainUI"), nullptr);
}

}  // namespace
}  // namespace tl
