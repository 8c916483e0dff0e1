// A run of the guided world 1000 on the shipped content, played on the in-run screen as a player
// plays it: taps on the screen, picks of choices, a buy in the pedlar's shop, the buff in the
// status column, the end screen and its OK back to the main menu; then the next start of the
// game finds the run's gold in the save.
#include <gtest/gtest.h>

#include <string>

#include "data/GameTools.h"
#include "engine/HeadlessBackends.h"
#include "run/RunSession.h"
#include "services/TestAdverts.h"
#include "ui/run/RunScreenSupport.h"

namespace tl {
namespace {

using namespace testing;

constexpr int32_t kWorld = 1000;

int32_t shownNumber(const GameDriver& game, const std::string& path) {
  return std::stoi(game.text(path));
}

TEST(RunOnScreen, TheGuidedWorldIsPlayedToItsEndAndTheGoldIsInTheNextStartsSave) {
  ScreenGame screen(shippedResources());
  GameDriver& game = *screen;
  const int32_t goldBefore = GameTools::GetGold();
  // All fifteen points on Body (5 + 15): strong enough for the oars.
  screen.startRun(kWorld, kHero, {15, 0, 0, 0});

  // The screen opens on the world's first paragraph, which lets no time pass.
  EXPECT_NE(newestText(game).find("河雾漫过石阶"), std::string::npos);
  EXPECT_FALSE(isOpen(game, kNewest + "DialogTitleTime"));
  EXPECT_FALSE(isOpen(game, kGame + "DialogScrollView/Hint"));
  EXPECT_EQ(game.text(kGame + "Head/Text"), "沈砚");
  EXPECT_EQ(game.text(kGame + "Body/Num"), "20");
  EXPECT_EQ(game.text(kGame + "Life/Num"), "30");
  EXPECT_TRUE(isOpen(game, kGame + "BackPack/Viewport/Content/BackPackIteam0/Empty"));

  tapScreen(game);
  tapScreen(game);
  EXPECT_EQ(game.text(choicePath(1) + "/Text"), "去茶棚讨一碗热汤");
  const size_t before = paragraphs(game);
  tapScreen(game);
  EXPECT_EQ(paragraphs(game), before) << "a dialog with choices waits for a pick";

  // The tea stall: survival points and a bundle of rush pith; the choices leave the log.
  choose(game, 1);
  EXPECT_NE(newestText(game).find("茶棚里"), std::string::npos);
  const std::string rewards = newestRewards(game);
  EXPECT_NE(rewards.find("生存点+5</color>，<color="), std::string::npos) << "two rewards, parted";
  EXPECT_NE(rewards.find("一束干灯草数量+1"), std::string::npos) << rewards;
  EXPECT_EQ(game.find(kLog + "DialogBgPanel/DialogChooseItem0"), nullptr);
  EXPECT_EQ(game.text(kGame + "Life/Num"), "35");
  const std::string slot0 = kGame + "BackPack/Viewport/Content/BackPackIteam0/";
  EXPECT_EQ(game.text(slot0 + "Item/Name"), "一束干灯草");
  EXPECT_EQ(game.text(slot0 + "Num/Num"), "1");
  EXPECT_FALSE(isOpen(game, slot0 + "Empty"));

  // The goods' details open from its slot and close again.
  game.click(slot0.substr(0, slot0.size() - 1));
  EXPECT_EQ(game.text(kMiddle + "ItemInfoUI/Name"), "一束干灯草");
  EXPECT_EQ(game.text(kMiddle + "ItemInfoUI/ScrollView/Viewport/Content/BonusText"),
            "任务道具，某些情况下可使用");
  game.click(kMiddle + "ItemInfoUI/BtnOk");
  game.step();
  EXPECT_EQ(ui().getDicWindow("ItemInfoUI"), nullptr);

  // The ginger soup: a buff of three one-hour rounds, then one round passes.
  tapScreen(game);
  EXPECT_NE(newestText(game).find("姜汤"), std::string::npos);
  const std::string buff = kGame + "State/BuffItem/";
  EXPECT_EQ(game.text(buff + "Name"), "姜汤的暖意");
  EXPECT_EQ(game.text(buff + "Time"), "3时");
  tapScreen(game);
  EXPECT_EQ(game.text(buff + "Time"), "2时");
  game.click(buff.substr(0, buff.size() - 1));
  EXPECT_EQ(game.text(kMiddle + "BonusItemUI/Bg/TxtName"), "姜汤的暖意");
  game.click(kMiddle + "BonusItemUI");
  game.step();
  EXPECT_EQ(ui().getDicWindow("BonusItemUI"), nullptr);

  // The oars (Body 20 ≥ 14), the east bank, the pedlar: the shop opens over the next paragraph.
  choose(game, 0);
  EXPECT_NE(newestText(game).find("抄起另一支桨"), std::string::npos);
  tapScreen(game);
  tapScreen(game);
  tapScreen(game);
  ASSERT_TRUE(isOpen(game, kMiddle + "GetItemUI"));
  const std::string shop = kMiddle + "GetItemUI/";
  const int32_t points = shownNumber(game, kGame + "Life/Num");
  EXPECT_EQ(game.text(shop + "LifePoint"), "生存点：" + std::to_string(points));
  const std::string bought = game.text(shop + "Item1/Name");
  const std::string cost = game.text(shop + "Item1/CostText");
  ASSERT_EQ(cost.find("生存"), 0u) << cost;
  const int32_t price = std::stoi(cost.substr(std::string("生存").size()));
  game.click(shop + "Item1/Button");
  game.step();
  EXPECT_EQ(ui().getDicWindow("GetItemUI"), nullptr) << "a buy closes the shop";
  EXPECT_EQ(shownNumber(game, kGame + "Life/Num"), points - price);
  EXPECT_EQ(game.text(kGame + "BackPack/Viewport/Content/BackPackIteam1/Item/Name"), bought);

  // On to the end: the first choice wherever one is asked, taps otherwise.
  for (int step = 0; step < 60 && !ui().getDicWindow("EndUI"); ++step) {
    confirmAchievements(game);
    if (game.find(choicePath(0)))
      choose(game, 0);
    else
      tapScreen(game);
  }
  ASSERT_NE(ui().getDicWindow("EndUI"), nullptr);
  game.step();
  const RunEndResult* end = ui().GetRunSession()->Outcome();
  ASSERT_NE(end, nullptr);
  // The coins of the run: every gold it gained, up to its end.
  EXPECT_GT(end->mAddCoin, 0);
  EXPECT_EQ(GameTools::GetGold(), goldBefore + end->mAddCoin);
  // The end may complete achievements, whose announcements stand in front.
  confirmAchievements(game);
  const std::string endUI = kMiddle + "EndUI/";
  ASSERT_NE(end->mEnding, nullptr);
  EXPECT_EQ(game.text(endUI + "End/EndInfo/EndName"), end->mEnding->getName());
  EXPECT_EQ(game.text(endUI + "End/Player/Name/Txt"), "沈砚");
  EXPECT_NE(game.text(endUI + "End/Player/LifeTime/Txt").find("小时"), std::string::npos);
  EXPECT_EQ(game.text(endUI + "End/GoldInfo/Coin"), "x" + std::to_string(end->mAddCoin));
  const int32_t goldAtEnd = GameTools::GetGold();

  // The doubling advert is not ready: its prompt, and nothing is added.
  testing::NoAdverts noAdverts;
  game.click(endUI + "Btn_Ad");
  EXPECT_EQ(tips(game), std::vector<std::string>{"广告加载中"});
  EXPECT_EQ(GameTools::GetGold(), goldAtEnd);
  EXPECT_TRUE(isOpen(game, endUI + "Btn_Ad"));

  game.click(endUI + "Btn_Ok");
  game.step();
  EXPECT_EQ(ui().getGameUI(), nullptr);
  EXPECT_EQ(ui().getDicWindow("EndUI"), nullptr);
  EXPECT_NE(ui().getDicWindow("MainUI"), nullptr);
  EXPECT_EQ(ui().GetRunSession(), nullptr) << "the run is over";
  EXPECT_TRUE(GlobalData::Ins().GetCurHero()->GetGoodsList().empty());
  EXPECT_TRUE(GlobalData::Ins().GetCurHero()->GetBufList().empty());
  EXPECT_EQ(game.audio().music(), "Audio/Music/MainMenu");

  // The player quits; the next start loads the save with the run's gold.
  game.engine().quit();
  game.step();
  const SavedGame save = SavedGame::of(game);
  screen.game.reset();
  ScreenGame next(shippedResources(), 7, &save);
  EXPECT_EQ(GameTools::GetGold(), goldAtEnd);
}

}  // namespace
}  // namespace tl
