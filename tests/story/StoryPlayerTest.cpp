#include "story/StoryPlayer.h"

#include <gtest/gtest.h>

#include <regex>

#include "story/StoryTestSupport.h"

namespace tl {
namespace {

using testing::inOrder;
using testing::playStory;
using Status = StoryOutcome::Status;

constexpr std::array<int32_t, 4> kStrong = {15, 0, 0, 0};
constexpr std::array<int32_t, 4> kWeak = {0, 0, 0, 15};

StoryOptions scripted(std::vector<int32_t> choices, std::array<int32_t, 4> points,
                      bool genes = false) {
  StoryOptions options;
  options.mChoices = std::move(choices);
  options.mPoints = points;
  options.mAllGenes = genes;
  return options;
}

TEST(StoryPlayer, ScriptedRunsReachTheirEndsWithRewardsAttributesAndTheRescue) {
  struct Case {
    const char* name;
    StoryOptions options;
    int32_t ending;  // goods; 0: none
    int32_t endEvent;
    bool died;
    int32_t rescueOffers;
    int32_t rescues;
    std::vector<std::string_view> lines;
  };
  const std::vector<Case> cases = {
      {"the road, leaving the shop",
       scripted({1, 5}, kStrong),
       10000,
       2907,
       false,
       0,
       0,
       {"开局：局内体质 25，", "—— 2020/1/1 ——\n你来到测试镇。\n",
        "  〔奖惩〕局内体质+2，金币+100\n", "  〔属性〕局内体质 +2\n",
        "  1. 大路\n  2. 山路\n  3. 发呆\n→ 1. 大路\n", "大路上有个货郎。", "你告别货郎。",
        "【轮回小商店】生存点 20\n", "  4. 刷新（10生存点）\n  5. 离开\n→ 5. 离开\n",
        // The ending lets no rounds pass: no time line above it.
        "\n\n你到了镇上。\n  〔奖惩〕世界甲成就一数量+1 金币+50\n", "【结局】世界甲成就一\n甲一\n",
        "存活：4天\n结局金币：50\n本局获得金币：150\n"}},
      {"the road, refreshing the shop until the points run out",
       scripted({1, 4, 4, 4, 5}, kStrong),
       10000,
       2907,
       false,
       0,
       0,
       {"【轮回小商店】生存点 20\n", "→ 4. 刷新（10生存点）\n", "【轮回小商店】生存点 10\n",
        "【轮回小商店】生存点 0\n", "→ 4. 刷新（10生存点）\n生存点不足\n", "→ 5. 离开\n",
        "【结局】世界甲成就一"}},
      {"the mountain, strong enough",
       scripted({2}, kStrong),
       10001,
       2908,
       false,
       0,
       0,
       {"→ 2. 山路\n", "你翻过了山。", "【结局】世界甲成就二", "结局金币：80\n"}},
      {"the mountain, too weak and without the rescue gene",
       scripted({2}, kWeak),
       0,
       2961,
       true,
       0,
       0,
       {"开局：局内体质 10，", "你跌下山崖。\n  〔奖惩〕生命0\n", "你倒在谷底。\n",
        "你没有再醒来。", "【结局】（奖励里没有世界成就物品；英雄已死）\n", "结局金币：5\n"}},
      {"too weak, rescued",
       scripted({2, 1}, kWeak, true),
       10000,
       2907,
       true,
       1,
       1,
       {"你跌下山崖。", "你倒在谷底。\n", "【时光回溯】", "  1. 接受\n  2. 放弃\n→ 1. 接受\n",
        "时光倒流。", "  〔属性〕生命 +10\n", "【结局】世界甲成就一"}},
      {"too weak, the rescue declined",
       scripted({2, 2}, kWeak, true),
       0,
       2961,
       true,
       1,
       0,
       {"【时光回溯】", "→ 2. 放弃\n", "你没有再醒来。"}},
  };
  for (const Case& c : cases) {
    const auto [outcome, text] = playStory(c.options);
    EXPECT_EQ(outcome.mStatus, Status::Ended) << c.name << "\n" << outcome.mMessage << "\n" << text;
    EXPECT_EQ(outcome.ExitCode(), 0) << c.name;
    EXPECT_EQ(outcome.mEnding, c.ending) << c.name;
    EXPECT_EQ(outcome.mEndEvent, c.endEvent) << c.name;
    EXPECT_EQ(outcome.mDied, c.died) << c.name;
    EXPECT_EQ(outcome.mRescueOffers, c.rescueOffers) << c.name;
    EXPECT_EQ(outcome.mRescues, c.rescues) << c.name;
    for (const std::string_view line : c.lines)
      EXPECT_NE(text.find(line), std::string::npos) << c.name << ": " << line << "\n" << text;
    EXPECT_TRUE(outcome.mErrors.empty()) << c.name << ": " << outcome.mErrors.front();
  }
}

// The first run shows the offers; the second, the same up to the shop, buys the one for sale.
TEST(StoryPlayer, AShopPurchaseIsPaidInSurvivalPointsAndSoldAtTheEnd) {
  const auto [looked, offers] = playStory(scripted({1, 5}, kStrong));
  const std::smatch found = [&] {
    std::smatch m;
    std::regex_search(offers, m, std::regex(R"(  (\d)\. 山核桃（普通，生存 5）)"));
    return m;
  }();
  ASSERT_FALSE(found.empty()) << "seed 1 offers the walnut\n" << offers;
  const auto [bought, text] = playStory(scripted({1, std::stoi(found[1])}, kStrong));
  ASSERT_EQ(bought.mStatus, Status::Ended) << text;
  EXPECT_TRUE(inOrder(text, {"购得：山核桃\n  〔属性〕生存点 -5\n",
                             "出售：山核桃 ×1（共 100 金币）\n", "本局获得金币：250\n"}))
      << text;
}

TEST(StoryPlayer, RunsThatCannotGoOnStopWithTheirReasonAndExitStatus) {
  struct Case {
    const char* name;
    StoryOptions options;
    std::string input;
    Status status;
    int exitCode;
    std::string_view message;
  };
  StoryOptions unknownWorld;
  unknownWorld.mWorld = 77;
  StoryOptions unknownHero;
  unknownHero.mHero = 99;
  StoryOptions typed = scripted({}, kStrong);
  StoryOptions bounded = scripted({1, 5}, kStrong);
  bounded.mMaxSteps = 2;
  const std::vector<Case> cases = {
      {"unknown world", unknownWorld, "", Status::BadOptions, 2, "--world 77"},
      {"unknown hero", unknownHero, "", Status::BadOptions, 2, "--hero 99"},
      {"scripted pick out of range", scripted({4}, kStrong), "", Status::BadOptions, 2,
       "--choices: pick 1 is 4, but the choices run from 1 to 3"},
      {"a dead end", scripted({3}, kStrong), "", Status::Stuck, 1,
       "故事停在事件 2950（TxtGameWorldEvt_Story）"},
      {"over the bound", bounded, "", Status::OverBound, 1, "走了 2 步仍未结束"},
      {"input closed", typed, "1\n", Status::InputClosed, 1, "输入已结束"},
  };
  for (const Case& c : cases) {
    const auto [outcome, text] = playStory(c.options, c.input);
    EXPECT_EQ(outcome.mStatus, c.status) << c.name << "\n" << text;
    EXPECT_EQ(outcome.ExitCode(), c.exitCode) << c.name;
    EXPECT_NE(outcome.mMessage.find(c.message), std::string::npos)
        << c.name << ": " << outcome.mMessage;
  }
}

TEST(StoryPlayer, TypedPicksAreAskedAgainUntilTheyNameAChoice) {
  const auto [outcome, text] = playStory(scripted({}, kStrong), "x\n0\n 2 \n");
  EXPECT_EQ(outcome.mStatus, Status::Ended) << text;
  EXPECT_TRUE(inOrder(text, {"请选择（1–3）：", "请输入 1 到 3 之间的数字。", "请选择（1–3）：",
                             "请输入 1 到 3 之间的数字。", "请选择（1–3）：→ 2. 山路\n"}))
      << text;
}

TEST(StoryPlayer, TheSameSeedTellsTheSameStoryAndTheSeedDecidesPointsAndPicks) {
  StoryOptions options;
  options.mAuto = true;
  options.mSeed = 11;
  const std::string first = playStory(options).text;
  EXPECT_EQ(playStory(options).text, first);
  // A locked hero is unlocked for the run.
  options.mHero = 2;
  const auto [outcome, text] = playStory(options);
  EXPECT_EQ(outcome.mStatus == Status::Ended || outcome.mStatus == Status::Stuck, true) << text;
  EXPECT_NE(text.find("英雄 测试英雄乙（2）"), std::string::npos) << text;
  // Random points spend the whole pool.
  const std::smatch points = [&] {
    std::smatch m;
    std::regex_search(
        first, m, std::regex(R"(加点：体质 \+(\d+)，智力 \+(\d+)，魅力 \+(\d+)，运气 \+(\d+))"));
    return m;
  }();
  ASSERT_EQ(points.size(), 5u) << first;
  EXPECT_EQ(
      std::stoi(points[1]) + std::stoi(points[2]) + std::stoi(points[3]) + std::stoi(points[4]),
      StoryPlayer::PointPool);
}

}  // namespace
}  // namespace tl
