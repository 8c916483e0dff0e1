// The settings and the gift-code window as a player uses them: the three switches go through the
// sound manager and are saved; gift codes of the test pack's page "exch" are redeemed once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GlobalData.h"
#include "engine/HeadlessBackends.h"
#include "ui/menu/MenuTestSupport.h"

namespace tl {
namespace {

using testing::isOpen;
using testing::kMain;
using testing::kMiddle;
using testing::kTop;

// The trailing slash lets a button name be appended directly, and the same string also serves as
// the path of the panel itself.
const std::string kSet = kMiddle + "SetUI/Panel/";
const std::string kGift = kTop + "MainPackgeUI/";

// Pairs a button with the GlobalData member it controls. The member pointer lets one loop check
// every switch: GlobalData::Ins().*s.flag reads the flag that belongs to s.
struct Switch {
  const char* button;
  bool GlobalData::*flag;
};
const Switch kSwitches[] = {{"Btn_Sound", &GlobalData::mSoundEff},
                            {"Btn_Music", &GlobalData::mSoundMusic},
                            {"Btn_Shake", &GlobalData::mShake}};

// Check mark and state text of a switch as shown.
void expectShown(const testing::GameDriver& game, const Switch& s, bool on) {
  // The mark and the text are separate nodes, so both are checked; a switch that updated only one
  // of them would fail.
  EXPECT_EQ(isOpen(game, kSet + s.button + "/Gou"), on) << s.button;
  EXPECT_EQ(game.text(kSet + s.button + "/State"), on ? "开" : "关") << s.button;
}

// Counts the clicks since the game started, not since the last call, so callers compare two
// readings.
size_t clicksHeard(testing::GameDriver& game) {
  size_t n = 0;
  for (const std::string& sound : game.audio().soundsPlayed()) n += sound == "Audio/eff/Click";
  return n;
}

TEST(Settings, TheSwitchesGoThroughTheSoundManagerAndAreSaved) {
  auto game = testing::atMainMenu();
  game->click(kMain + "Btn_Setting");
  ASSERT_TRUE(isOpen(*game, kSet));
  // No save was passed in, so this also fixes the defaults: every switch starts on.
  for (const Switch& s : kSwitches) expectShown(*game, s, true);

  // Effects flip before the click sounds: switching them off is silent.
  size_t heard = clicksHeard(*game);
  game->click(kSet + std::string("Btn_Sound"));
  EXPECT_EQ(clicksHeard(*game), heard);
  game->click(kSet + std::string("Btn_Sound"));
  EXPECT_EQ(clicksHeard(*game), heard + 1) << "switched on again, the click is heard";

  EXPECT_FALSE(game->audio().musicPaused());
  // The two clicks above left the effects on again, so one click on each button turns all three
  // off.
  for (const Switch& s : kSwitches) {
    game->click(kSet + s.button);
    EXPECT_FALSE(GlobalData::Ins().*s.flag) << s.button;
    expectShown(*game, s, false);
  }
  EXPECT_TRUE(game->audio().musicPaused());
  // Read again after the loop, so that only the closing click is measured.
  heard = clicksHeard(*game);
  game->click(kSet + std::string("Btn_Close"));
  EXPECT_EQ(clicksHeard(*game), heard) << "effects are off";
  EXPECT_FALSE(isOpen(*game, kSet));

  // The save is taken while the first game still runs. That game is then destroyed before the
  // second starts, so the flags checked below can only have come through the save.
  const testing::SavedGame save = testing::quit(*game);
  game.reset();
  auto again = testing::atMainMenu(save);
  for (const Switch& s : kSwitches) EXPECT_FALSE(GlobalData::Ins().*s.flag) << s.button;
  EXPECT_EQ(again->audio().music(), "") << "the menu music waits for the switch";
  again->click(kMain + "Btn_Setting");
  for (const Switch& s : kSwitches) expectShown(*again, s, false);
  // Started with music off, the second game has no track at all, unlike the first one, where the
  // track was merely paused. Switching on must therefore choose and start the menu music, not just
  // resume it.
  again->click(kSet + std::string("Btn_Music"));
  EXPECT_EQ(again->audio().music(), "Audio/Music/MainMenu");
  EXPECT_FALSE(again->audio().musicPaused());
}

TEST(Settings, TheCommunityPageIsAskedForOfTheStorePlatform) {
  auto game = testing::atMainMenu();
  game->click(kMain + "Btn_Setting");
  game->click(kSet + std::string("Btn_Sq"));
  // Checks the level too, whereas logged() accepts a line of any level.
  EXPECT_TRUE(game->log().contains("社区拉取", engine::LogLevel::Warning));
  EXPECT_TRUE(testing::logged(*game, "TTLogin.OpenClub"));
}

// The gift-code window, reached from the main menu through the settings.
std::unique_ptr<testing::GameDriver> atGiftCodes(
    const std::optional<testing::SavedGame>& save = {}) {
  auto game = testing::atMainMenu(save);
  game->click(kMain + "Btn_Setting");
  game->click(kSet + std::string("Btn_Rew"));
  return game;
}

// Returns every prompt on screen after the click, including any left from an earlier redemption.
// Between two redemptions in one game, call waitTipsOut first.
std::vector<std::string> redeem(testing::GameDriver& game, const std::string& code) {
  game.typeText(kGift + "Input", code);
  game.click(kGift + "Btn_Ok");
  return testing::tips(game);
}

TEST(GiftCodes, ACodeIsRedeemedOnceAndRefusedAfterwardsAlsoAfterARestart) {
  auto game = atGiftCodes();
  ASSERT_TRUE(isOpen(*game, kGift));
  // Kept for the whole test, also across the restart: each later check expects exactly 15 more
  // than this, so a second payout or a lost save would show.
  const int32_t gold = GlobalData::Ins().GetGold();
  // GIFT-B: two gold rewards, 10 and 5.
  EXPECT_EQ(redeem(*game, "GIFT-B"), (std::vector<std::string>{"金币+10", "金币+5"}));
  EXPECT_EQ(GlobalData::Ins().GetGold(), gold + 15);
  EXPECT_TRUE(isOpen(*game, kGift)) << "the window stays open";

  testing::waitTipsOut(*game);
  // Nothing is typed this time: the field still holds "GIFT-B", so pressing the button again
  // submits the same code.
  game->click(kGift + "Btn_Ok");
  EXPECT_EQ(testing::tips(*game), std::vector<std::string>{"礼包码已使用"});
  EXPECT_EQ(GlobalData::Ins().GetGold(), gold + 15);

  const testing::SavedGame save = testing::quit(*game);
  game.reset();
  auto again = atGiftCodes(save);
  // Refused in a new game object, so the used code must have been carried by the save along with
  // the gold.
  EXPECT_EQ(redeem(*again, "GIFT-B"), std::vector<std::string>{"礼包码已使用"});
  EXPECT_EQ(GlobalData::Ins().GetGold(), gold + 15);

  again->click(kGift + "Btn_Close");
  EXPECT_FALSE(isOpen(*again, kGift));
}

TEST(GiftCodes, EmptyUnknownAndPaddedCodesAreAnsweredAndChangeNothing) {
  struct Case {
    const char* typed;
    const char* tip;
  };
  // Text made only of blanks, the full-width space U+3000 included, counts as empty. Otherwise the
  // input is matched exactly: a space before or after "GIFT-B", or lower case, makes it an invalid
  // code rather than the valid one.
  for (const Case& c :
       {Case{"", "请填入礼包码"}, Case{"   ", "请填入礼包码"}, Case{"\u3000", "请填入礼包码"},
        Case{"NOPE", "礼包码无效"}, Case{"gift-b", "礼包码无效"}, Case{" GIFT-B", "礼包码无效"},
        Case{"GIFT-B ", "礼包码无效"}}) {
    SCOPED_TRACE(std::string("\"") + c.typed + "\"");
    // A new game for each case, so no prompt or redeemed code carries over to the next.
    auto game = atGiftCodes();
    const int32_t gold = GlobalData::Ins().GetGold();
    EXPECT_EQ(redeem(*game, c.typed), std::vector<std::string>{c.tip});
    EXPECT_EQ(GlobalData::Ins().GetGold(), gold);
    // A refused text must not be remembered as a redeemed code.
    EXPECT_TRUE(GlobalData::Ins().GettingPackStr.empty());
  }
}

TEST(GiftCodes, EveryRewardLineShowsAtOnceWithoutColourTags) {
  auto game = atGiftCodes();
  // Must come before the redemption, because the attack reward is applied to whichever hero is
  // current at that moment.
  GlobalData::Ins().SetCurHero(1);  // one of its rewards is the current hero's
  // GIFT-A: the last of two rows with that code; three rewards, two gems and the hero's attack.
  const std::vector<std::string> lines = redeem(*game, "GIFT-A");
  ASSERT_EQ(lines.size(), 3u);
  // The three lines cover the three ways a reward changes a value: added (+3), taken (-2) and set
  // to a number (变为4).
  EXPECT_EQ(lines[0], "宝石1+3");
  EXPECT_EQ(lines[1], "宝石2-2");
  EXPECT_EQ(lines[2], "攻击变为4");
  for (const std::string& line : lines) EXPECT_EQ(line.find('<'), std::string::npos) << line;
  // The fresh game holds none of this gem, so adding 3 leaves exactly 3; a reward applied twice
  // would give 6.
  EXPECT_EQ(GlobalData::Ins().GetExParamI(1000001), 3);
  EXPECT_TRUE(GlobalData::Ins().CheeckHaveStr(5));
}

}  // namespace
}  // namespace tl
