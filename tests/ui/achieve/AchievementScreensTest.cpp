// The achievement list and its announcement: the rules of what a row and a tab show, then the
// screens played from the main menu on the test pack, in the window and through the terminal
// view. The pack's achievements: "富有" (5, 1000 gold gained: 50 gold, 10 points) and the chain
// head "收藏家一" (13, 200 gold gained: gems) complete on one gold gain; "挥霍" and "大手笔" (6
// and 7, 100 gold spent: gems) on one purchase; world 1000 ("甲") has 10, 11 and 12.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/UINames.h"
#include "data/AchievementData.h"
#include "data/AchievementManager.h"
#include "data/GameTools.h"
#include "data/GlobalData.h"
#include "engine/Node.h"
#include "engine/terminal/TerminalControls.h"
#include "engine/terminal/TerminalLines.h"
#include "engine/terminal/TerminalText.h"
#include "engine/terminal/TerminalView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/ValueTypes.h"
#include "ui/achieve/AchWorldBtn.h"
#include "ui/achieve/AchievementItem.h"
#include "ui/achieve/AchievementRewards.h"
#include "ui/achieve/AchievementUI.h"
#include "ui/menu/MenuTestSupport.h"
#include "ui/setup/SetupTestSupport.h"

namespace tl {
namespace {

using namespace testing;

const std::string kList = kMiddle + "AchievementUI/";
const std::string kTabs = kList + "Scroll/Viewport/Content/";
const std::string kAchievementRows = kList + "AchievementList/Viewport/Content/";

// A folder path as a node path.
std::string node(std::string folder) {
  folder.pop_back();
  return folder;
}
const std::string kAnnounce = kTop + "AchieveUnlockUI/";

std::string achievementTab(int k) {
  return kTabs + "BtnWorld" + std::to_string(k);
}
std::string achievementRow(int k, const std::string& inside) {
  return kAchievementRows + "AchieveItem" + std::to_string(k) + "/" + inside;
}

AchievementData& ach(int32_t id) {
  AchievementData* data = GlobalData::Ins().GetAchMgr().GetAchievement(id);
  EXPECT_NE(data, nullptr) << id;
  return *data;
}

// ---- rules ---------------------------------------------------------------------------------

TEST(AchievementRules, ACompletedShareIsAWholePercentTruncatedAndAWorldWithoutAnyIsFull) {
  struct Case {
    int32_t completed, total, percent;
  };
  for (const Case c : {Case{29, 50, 58}, Case{1, 4, 25}, Case{2, 3, 66}, Case{0, 3, 0},
                       Case{3, 3, 100}, Case{0, 0, 100}}) {
    EXPECT_EQ(CompletedPercent(c.completed, c.total), c.percent) << c.completed << "/" << c.total;
  }
}

TEST(AchievementRules, ProgressIsShownCappedAtItsTargetWithTheBarAtTheShownShare) {
  struct Case {
    int32_t cur, end;
    const char* text;
    float fraction;
  };
  for (const Case c : {Case{12, 10, "10/10", 1.f}, Case{3, 10, "3/10", 0.3f},
                       Case{0, 1, "0/1", 0.f}, Case{10, 10, "10/10", 1.f}}) {
    const ShownProgress shown = ShownProgress::Of(c.cur, c.end);
    EXPECT_EQ(shown.text(), c.text);
    EXPECT_FLOAT_EQ(shown.mFraction, c.fraction) << c.text;
  }
}

TEST(AchievementRules, RowsComeByCategoryWithTheUnfinishedFirstWhereTheSwapWalkTurnsTheRestAround) {
  GameDriver game(TL_PACK_RESOURCES);
  // Categories ("achType"): 1 → 1, 3 → 2, 5 → 3; 2 → 1.
  struct Case {
    std::vector<int32_t> list;
    std::vector<int32_t> completed;
    std::vector<int32_t> shown;
    std::vector<int32_t> walk;
  };
  const Case cases[] = {
      {{5, 3, 1}, {}, {1, 3, 5}, {1, 3, 5}},
      {{1, 3, 5}, {1}, {3, 5, 1}, {3, 5, 1}},
      // Two completed: the walk turns them around, the list keeps their category order.
      {{1, 3, 5}, {1, 3}, {5, 1, 3}, {5, 3, 1}},
      {{2, 1}, {2}, {1, 2}, {1, 2}},
      {{5, 3, 2, 1}, {5, 3, 2, 1}, {2, 1, 3, 5}, {5, 3, 1, 2}},
  };
  for (const Case& c : cases) {
    for (const int32_t id : c.list) ach(id).mIsEnd = false;
    for (const int32_t id : c.completed) ach(id).mIsEnd = true;
    std::vector<AchievementData*> list;
    for (const int32_t id : c.list) list.push_back(&ach(id));
    const auto ids = [](const std::vector<AchievementData*>& order) {
      std::vector<int32_t> out;
      for (const AchievementData* a : order) out.push_back(a->mID);
      return out;
    };
    EXPECT_EQ(ids(ShownOrder(list)), c.shown) << ::testing::PrintToString(c.completed);
    EXPECT_EQ(ids(SwapWalkOrder(list)), c.walk) << ::testing::PrintToString(c.completed);
  }
}

TEST(AchievementRules, RewardPartsShowPointsGoldAndOneOtherParameterAndHideWhatHasNoValue) {
  GameDriver game(TL_PACK_RESOURCES);
  struct Case {
    std::map<int32_t, int32_t> reward;
    std::optional<std::string> points, gold, other;
    int32_t otherParam;
  };
  const Case cases[] = {
      {{{AchievementData::AchPointID, 10}, {GlobalData::GoldID, 50}}, "成就点数+10", "50", {}, 0},
      {{{AchievementData::AchPointID, 15}}, "成就点数+15", {}, {}, 0},
      // One slot for the other parameters: the last one wins.
      {{{1000001, 5}, {1000002, 4}}, {}, {}, "4", 1000002},
      {{}, {}, {}, {}, 0},
  };
  AchievementData& data = ach(1);
  for (const Case& c : cases) {
    data.mRewData = c.reward;
    const RewardParts parts = RewardParts::Of(data);
    EXPECT_EQ(parts.mPoints, c.points);
    EXPECT_EQ(parts.mGold, c.gold);
    EXPECT_EQ(parts.mOther, c.other);
    if (c.other) {
      EXPECT_EQ(parts.mOtherParam, c.otherParam);
    }
  }
}

// ---- the screens ---------------------------------------------------------------------------

// The names of the rows shown, top to bottom.
std::vector<std::string> rowNames(GameDriver& game) {
  std::vector<std::string> names;
  const engine::Node& content = game.get(node(kAchievementRows));
  for (size_t i = 0; i < content.childCount(); ++i) {
    const engine::Node* node = content.child(i);
    if (!node->activeInHierarchy() || !node->getComponent<AchievementItem>()) continue;
    names.push_back(node->find("Name")->getComponent<engine::Text>()->text());
  }
  return names;
}

// The shown row of the achievement named name, or -1.
int rowOf(GameDriver& game, const std::string& name) {
  const std::vector<std::string> names = rowNames(game);
  for (size_t k = 0; k < names.size(); ++k)
    if (names[k] == name) return static_cast<int>(k);
  return -1;
}

// How many clicks the game has sounded.
int clicks(GameDriver& game) {
  int n = 0;
  for (const std::string& sound : game.audio().soundsPlayed()) n += sound == "Audio/eff/Click";
  return n;
}

bool completedRow(GameDriver& game, int k) {
  return isOpen(game, achievementRow(k, "TxtWc")) &&
         game.control<engine::Image>(kAchievementRows + "AchieveItem" + std::to_string(k))
                 .color() == AchievementItem::Grey;
}

TEST(AchievementList, OpensFromTheMenuWithAGeneralTabAndOneTabPerWorldAndShowsTheChosenWorld) {
  auto game = atMainMenu();
  ach(4).mCurNum = 12;  // progress beyond the target of "强壮" (10), not yet completed
  game->log().clear();
  game->click(kMain + "Btn_Achievement");
  ASSERT_TRUE(isOpen(*game, kList));
  EXPECT_TRUE(logged(*game, "打开成就界面"));
  EXPECT_FALSE(isOpen(*game, kTabs + "BtnWorld")) << "the tab template is hidden";
  EXPECT_FALSE(isOpen(*game, kAchievementRows + "AchieveItem")) << "the row template is hidden";

  const std::vector<std::string> captions{"轮回历程", "甲", "乙", "丙", "Run", "Story"};
  for (size_t k = 0; k < captions.size(); ++k) {
    EXPECT_EQ(game->text(achievementTab(static_cast<int>(k)) + "/Name"), captions[k]);
    EXPECT_EQ(game->text(achievementTab(static_cast<int>(k)) + "/Num"), k <= 1 ? "0%" : "100%")
        << captions[k] << ": a world without achievements is full";
  }
  const engine::Node& tabs = game->get(node(kTabs));
  EXPECT_EQ(tabs.child(tabs.childCount() - 1)->name(), "Later") << "kept after the tabs";
  EXPECT_EQ(game->text(kList + "AchievePoint/Num"), "0");
  EXPECT_EQ(game->text(kList + "OverPoint/Num"), "0");

  // The general tab first: its shown achievements by category (the chain's tail is hidden).
  EXPECT_FALSE(game->control<engine::Button>(achievementTab(0)).interactable());
  EXPECT_EQ(game->control<engine::Text>(achievementTab(0) + "/Name").color(), AchWorldBtn::Black);
  EXPECT_EQ(rowNames(*game),
            (std::vector<std::string>{"伯乐", "基因", "合成", "终结", "药师", "强壮", "富有",
                                      "挥霍", "大手笔", "收藏家一"}));
  const int strong = rowOf(*game, "强壮");
  EXPECT_EQ(game->text(achievementRow(strong, "TargetNum")), "10/10");
  EXPECT_FLOAT_EQ(
      game->control<engine::Image>(achievementRow(strong, "Scrollbar/Fill")).fillAmount(), 1.f);
  EXPECT_FALSE(completedRow(*game, strong)) << "full, but not yet completed";
  const int rich = rowOf(*game, "富有");
  EXPECT_EQ(game->text(achievementRow(rich, "Target")), "累计获得1000金币");
  EXPECT_EQ(game->text(achievementRow(rich, "TargetNum")), "0/1000");
  EXPECT_EQ(game->text(achievementRow(rich, "Ach")), "成就点数+10");
  EXPECT_EQ(game->text(achievementRow(rich, "Coin/Num")), "50");
  EXPECT_FALSE(isOpen(*game, achievementRow(rich, "Pice")));
  const int collector = rowOf(*game, "收藏家一");
  EXPECT_FALSE(isOpen(*game, achievementRow(collector, "Coin")));
  EXPECT_FALSE(isOpen(*game, achievementRow(collector, "Ach")));
  EXPECT_EQ(game->text(achievementRow(collector, "Pice/Label")), "宝石2")
      << "the pack has no gem pictures: the gem is named";
  EXPECT_EQ(game->text(achievementRow(collector, "Pice/Num")), "-4")
      << "the last gem of its reward, taken (Dec)";

  // The world's tab: its three rows, the surplus rows hidden; the general tab clickable again.
  const int before = clicks(*game);
  game->click(achievementTab(1));
  EXPECT_EQ(clicks(*game), before + 1);
  EXPECT_EQ(rowNames(*game), (std::vector<std::string>{"甲通关", "甲收集", "甲指定"}));
  EXPECT_FALSE(isOpen(*game, kAchievementRows + "AchieveItem3"));
  EXPECT_TRUE(game->control<engine::Button>(achievementTab(0)).interactable());
  EXPECT_EQ(game->control<engine::Text>(achievementTab(0) + "/Num").color(), AchWorldBtn::White);
  EXPECT_FALSE(game->control<engine::Button>(achievementTab(1)).interactable());
  // A world without achievements shows no rows.
  game->click(achievementTab(2));
  EXPECT_TRUE(rowNames(*game).empty());

  // Back closes the list; opened again it is built anew on the general tab.
  const int beforeBack = clicks(*game);
  game->click(kList + "Btn_Back");
  game->step();
  EXPECT_FALSE(isOpen(*game, kList));
  EXPECT_EQ(clicks(*game), beforeBack + 1);
  game->click(kMain + "Btn_Achievement");
  EXPECT_FALSE(game->control<engine::Button>(achievementTab(0)).interactable());
  EXPECT_TRUE(game->control<engine::Button>(achievementTab(2)).interactable());
}

TEST(AchievementList, TwoAchievementsCompletedAtOnceAreAnnouncedOneAfterTheOtherAndListedDone) {
  auto game = atMainMenu();
  game->click(kMain + "Btn_Achievement");
  ASSERT_TRUE(isOpen(*game, kList));

  // A gold gain (a run's reward, say) of 1000 completes "富有" and "收藏家一" at once: the first
  // is announced with its reward already paid.
  const int32_t gold = GameTools::GetGold();
  GlobalData::Ins().SetExParamI(GlobalData::GoldID, 1000, SetValueTypeEnum::Add);
  game->step();
  ASSERT_TRUE(isOpen(*game, kAnnounce));
  EXPECT_EQ(game->text(kAnnounce + "Name"), "富有");
  EXPECT_EQ(game->text(kAnnounce + "Coin/Num"), "50");
  EXPECT_EQ(game->text(kAnnounce + "Ach"), "成就点数+10");
  EXPECT_EQ(GameTools::GetGold(), gold + 1000 + 50);
  EXPECT_FALSE(ach(13).mIsEnd) << "the second waits for the first to be confirmed";

  const int32_t white = GlobalData::Ins().GetExParamI(1000001);
  game->click(kAnnounce + "Btn_Ok");
  ASSERT_TRUE(isOpen(*game, kAnnounce));
  EXPECT_EQ(game->text(kAnnounce + "Name"), "收藏家一");
  EXPECT_TRUE(ach(13).mIsEnd);
  EXPECT_EQ(GlobalData::Ins().GetExParamI(1000001), white + 5) << "granted as it is shown";
  EXPECT_FALSE(isOpen(*game, kAnnounce + "Coin"));
  EXPECT_EQ(game->text(kAnnounce + "Pice/Label"), "宝石2");
  game->click(kAnnounce + "Btn_Ok");
  game->step();
  EXPECT_FALSE(isOpen(*game, kAnnounce));

  // The list under it has followed: the header, the share, and the chain's next member in the
  // place of its completed head.
  EXPECT_EQ(game->text(kList + "AchievePoint/Num"), "10");
  EXPECT_EQ(game->text(kList + "OverPoint/Num"), "2");
  EXPECT_EQ(game->text(achievementTab(0) + "/Num"), "18%") << "2 of the 11 general achievements";
  EXPECT_TRUE(completedRow(*game, rowOf(*game, "富有")));
  EXPECT_EQ(rowOf(*game, "收藏家一"), -1);
  EXPECT_FALSE(completedRow(*game, rowOf(*game, "收藏家二")));
  EXPECT_EQ(rowNames(*game).back(), "富有") << "the completed come last";

  // Unlocking a world for 500 gold spends past "挥霍" and "大手笔" at once; both confirmed, the
  // list opened again shows both completed, at the end in category order.
  game->click(kList + "Btn_Back");
  game->click(kMain + "Btn_Start");
  game->step();
  game->click(card(1001, "Btn_UnLock"));
  game->step();
  for (const char* name : {"挥霍", "大手笔"}) {
    ASSERT_TRUE(isOpen(*game, kAnnounce)) << name;
    EXPECT_EQ(game->text(kAnnounce + "Name"), name);
    game->click(kAnnounce + "Btn_Ok");
    game->step();
  }
  EXPECT_FALSE(isOpen(*game, kAnnounce));
  game->click(kChooser + "Btn_Back");
  game->step();
  game->click(kMain + "Btn_Achievement");
  game->click(achievementTab(0));
  EXPECT_EQ(game->text(kList + "OverPoint/Num"), "4");
  const std::vector<std::string> names = rowNames(*game);
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
            (std::vector<std::string>{"富有", "挥霍", "大手笔"}));
  for (const char* name : {"富有", "挥霍", "大手笔"})
    EXPECT_TRUE(completedRow(*game, rowOf(*game, name))) << name;
}

}  // namespace
}  // namespace tl
