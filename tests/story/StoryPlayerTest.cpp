/*
 * Plays whole stories on the small test world and checks both the outcome and the printed text.
 * Each test fills a StoryOptions and hands it to playStory, with typed input where picks are not
 * scripted, and gets back a StoryOutcome and everything the player would have read. Picks come
 * from the script, from typed lines or, in automatic runs, from the seed. The expected numbers
 * follow from the test tables: changes to attributes, gold, survival points and buff rounds must
 * agree with the paragraphs around them.
 */
#include "story/StoryPlayer.h"

#include <gtest/gtest.h>

#include <regex>

#include "story/StoryTestSupport.h"

namespace tl {
namespace {

using testing::inOrder;
using testing::playStory;
using Status = StoryOutcome::Status;

// The whole pool on the first attribute, 体质. It starts from 10 here, so kStrong opens with 25 and
// passes the mountain, while kWeak opens with 10 and falls.
constexpr std::array<int32_t, 4> kStrong = {15, 0, 0, 0};
constexpr std::array<int32_t, 4> kWeak = {0, 0, 0, 15};

// World, hero and seed keep their defaults. An empty list of choices leaves the picks to the typed
// input.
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
    // Stays true after a rescue: the rescued run reaches the same ending as the road but still
    // counts as one that died.
    bool died;
    int32_t rescueOffers;
    int32_t rescues;
    // Each piece is searched for on its own, so their order in this list is not checked. Tests
    // that depend on the order use inOrder instead.
    std::vector<std::string_view> lines;
  };
  // In the shop the 20 survival points pay for two refreshes of 10 each. The third pick of 4 finds
  // 0 points and prints 生存点不足, but the shop stays open, so the script still needs its 5 to leave.
  // The gold of the road is 100 on the way and 50 at the ending, which makes the 150 in the last
  // line.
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
       10051,
       2961,
       true,
       0,
       0,
       {"开局：局内体质 10，", "你跌下山崖。\n  〔奖惩〕生命0\n", "你倒在谷底。\n",
        "你没有再醒来。", "【结局】死亡成就\nworld为0\n", "结局金币：5\n"}},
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
       10051,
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
    // The message is built only when the check fails, that is when there is at least one error, so
    // front() is not called on an empty list.
    EXPECT_TRUE(outcome.mErrors.empty()) << c.name << ": " << outcome.mErrors.front();
  }
}

// The first run shows the offers; the second, the same up to the shop, buys the one for sale.
TEST(StoryPlayer, AShopPurchaseIsPaidInSurvivalPointsAndSoldAtTheEnd) {
  // What the shop offers depends on the seed, so the walnut's number is read from this run's text
  // instead of being written into the test. The second run has the same seed, points and first
  // pick and therefore sees the same offers.
  const auto [looked, offers] = playStory(scripted({1, 5}, kStrong));
  // The match keeps iterators into offers and no copy of the text, so offers has to live as long
  // as found is used. Group 1 is the number in front of the walnut.
  const std::smatch found = [&] {
    std::smatch m;
    std::regex_search(offers, m, std::regex(R"(  (\d)\. 山核桃（普通，生存 5）)"));
    return m;
  }();
  // Stops the test when the walnut is not on offer; otherwise std::stoi below would throw on an
  // empty group and hide the reason.
  ASSERT_FALSE(found.empty()) << "seed 1 offers the walnut\n" << offers;
  // No pick for leaving is needed, since the purchase closes the shop. The walnut sells for 100,
  // which with the 100 and 50 of the road gives the 250 gold checked below.
  const auto [bought, text] = playStory(scripted({1, std::stoi(found[1])}, kStrong));
  ASSERT_EQ(bought.mStatus, Status::Ended) << text;
  // The paragraph after the shop is shown once the shop has closed, before the purchase's changes.
  EXPECT_TRUE(inOrder(
      text, {"购得：山核桃\n—— 2020/1/4 ——\n你告别货郎。\n  〔属性〕生存点 -5\n",
             "  〔背包〕山核桃 ×1\n", "出售：山核桃 ×1（共 100 金币）\n", "本局获得金币：250\n"}))
      << text;
}

TEST(StoryPlayer, RunsThatCannotGoOnStopWithTheirReasonAndExitStatus) {
  struct Case {
    const char* name;
    StoryOptions options;
    std::string input;
    Status status;
    // Options that cannot be played exit with 2; a story that began and could not finish exits
    // with 1.
    int exitCode;
    std::string_view message;
  };
  StoryOptions unknownWorld;
  unknownWorld.mWorld = 77;
  StoryOptions unknownHero;
  unknownHero.mHero = 99;
  // Without scripted picks the run reads its input. The single line "1" answers the first
  // question, and the input ends at the next one.
  StoryOptions typed = scripted({}, kStrong);
  StoryOptions bounded = scripted({1, 5}, kStrong);
  // The same run reaches its ending in the first test, so only the bound of 2 steps stops it here.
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
  // "x" is no number and 0 lies outside the range, so each brings the hint and the question again.
  // The spaces around the 2 are accepted.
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
  // The seed picks freely, and the third road is a dead end, so a run may also get stuck. Either
  // status shows that the hero was accepted.
  EXPECT_EQ(outcome.mStatus == Status::Ended || outcome.mStatus == Status::Stuck, true) << text;
  EXPECT_NE(text.find("英雄 测试英雄乙（2）"), std::string::npos) << text;
  // Random points spend the whole pool.
  const std::smatch points = [&] {
    // The match refers to the text of first, which outlives it.
    std::smatch m;
    std::regex_search(
        first, m, std::regex(R"(加点：体质 \+(\d+)，智力 \+(\d+)，魅力 \+(\d+)，运气 \+(\d+))"));
    return m;
  }();
  // The whole match and its four groups make 5. A failed search leaves the match empty, and the
  // check stops the test before the groups are converted.
  ASSERT_EQ(points.size(), 5u) << first;
  EXPECT_EQ(
      std::stoi(points[1]) + std::stoi(points[2]) + std::stoi(points[3]) + std::stoi(points[4]),
      StoryPlayer::PointPool);
}

// A buff and a mark given before the story: the status lists the backpack, the marks after it
// and the buff with its rounds, and says when the buff's rounds have run out.
TEST(StoryPlayer, TheStatusShowsAttributesBackpackMarksAndBuffsAndTheEndOfABuff) {
  StoryOptions options = scripted({1, 5}, kStrong);
  // 510 is the buff and 2904 the mark, given twice, which the status shows as ×2.
  options.mGive = {{510, 1}, {2904, 2}};
  const auto [outcome, text] = playStory(options);
  ASSERT_EQ(outcome.mStatus, Status::Ended) << text;
  // The first paragraph raises 体质 from 25 to 27 and lets no round pass, so the buff still has 3.
  // The next paragraphs show 2 and then 1, and the one after the shop reports its end.
  EXPECT_TRUE(
      inOrder(text, {"开局：局内体质 25，", "\n  〔状态〕局内体质 25，",
                     "  〔暗记〕欠账记号 ×2\n  〔增益〕短效药（剩 3 回合）\n\n", "你来到测试镇。",
                     "  〔状态〕局内体质 27，", "〔增益〕短效药（剩 3 回合）", "路分三条。",
                     "〔增益〕短效药（剩 2 回合）", "大路上有个货郎。",
                     "〔增益〕短效药（剩 1 回合）", "你告别货郎。", "  〔增益结束〕短效药\n"}))
      << text;
  EXPECT_EQ(text.find("〔背包〕欠账记号"), std::string::npos) << "marks are not in the backpack";
  // A paragraph that changed nothing shows no status.
  EXPECT_TRUE(
      inOrder(text, {"你告别货郎。\n  〔增益结束〕短效药\n  〔状态〕", "\n\n你到了镇上。\n"}))
      << text;
}

TEST(StoryPlayer, APreviewStartsAtAnEventWithGoodsAndValuesGivenAndIdsShown) {
  // Only the shop's pick is scripted: event 2903 comes after the choice of road, which is never
  // asked.
  StoryOptions options = scripted({5}, kStrong);
  options.mFrom = 2903;
  options.mShowIds = true;
  // The first setting overrides what the points would give: 体质 opens at 40, not at the 25 of
  // kStrong. The second puts 7 gold in before the story.
  options.mSet = {{{1003, -1, 1007}, 40}, {{3, 1000000}, 7}};
  const auto [outcome, text] = playStory(options);
  ASSERT_EQ(outcome.mStatus, Status::Ended) << text;
  // The opening paragraph is skipped together with its rewards, so its 100 gold is missing from
  // the total below.
  EXPECT_EQ(text.find("你来到测试镇。"), std::string::npos) << text;
  EXPECT_TRUE(
      inOrder(text, {"开局：局内体质 40，", "〔事件 2903〕\n—— 2020/1/1 ——\n大路上有个货郎。",
                     "【轮回小商店】", "〔事件 2906〕\n", "〔事件 2907〕\n你到了镇上。"}))
      << text;
  // The gold set before the story and the end's 50.
  EXPECT_NE(text.find("本局获得金币：57"), std::string::npos) << text;
}

TEST(StoryPlayer, APreviewOfWhatTheTablesLackIsABadOption) {
  struct Case {
    const char* name;
    // Empty means that the story starts at its usual beginning, so the fault of the case lies in
    // the goods or the setting alone.
    std::optional<int32_t> from;
    std::vector<std::pair<int32_t, int32_t>> give;
    std::vector<StoryOptions::Setting> set;
    std::string_view message;
  };
  // Each case has a single fault. An event must exist, be a dialog event and belong to the world's
  // own page; a location must have the length its kind asks for and name something in the tables.
  for (const Case& c : std::vector<Case>{
           {"no such event", 2999, {}, {}, "--from 2999: no dialog event"},
           {"a condition event", 2970, {}, {}, "--from 2970: no dialog event"},
           {"another world's event", 2701, {}, {}, "not on the world's page TxtGameWorldEvt_Story"},
           {"no such goods", {}, {{7777, 1}}, {}, "--give 7777: no goods"},
           {"no such parameter",
            {},
            {},
            {{{1003, -1, 7777}, 1}},
            "--set 1003|-1|7777: the CustomParam_Hero"},
           {"a short location", {}, {}, {{{1050, -1, 2901}, 1}}, "has 4 numbers"},
           {"a read-only kind", {}, {}, {{{-3, 5}, 1}}, "-3 is not a kind of value location"},
       }) {
    StoryOptions options = scripted({1}, kStrong);
    options.mFrom = c.from;
    options.mGive = c.give;
    options.mSet = c.set;
    const auto [outcome, text] = playStory(options);
    EXPECT_EQ(outcome.mStatus, Status::BadOptions) << c.name << "\n" << text;
    EXPECT_EQ(outcome.ExitCode(), 2) << c.name;
    EXPECT_NE(outcome.mMessage.find(c.message), std::string::npos)
        << c.name << ": " << outcome.mMessage;
  }
}

TEST(StoryPlayer, StatusTypedAtAPromptPrintsTheStatusAndAsksAgain) {
  StoryOptions options = scripted({}, kStrong);
  options.mGive = {{2904, 1}};
  // Asking for the status uses up no pick: the question about the road comes again and takes the
  // 1, and the 5 then leaves the shop.
  const auto [outcome, text] = playStory(options, "状态\n1\n5\n");
  EXPECT_EQ(outcome.mStatus, Status::Ended) << text;
  // 体质 is already 27 here because the first paragraph, with its +2, comes before the first
  // question.
  EXPECT_TRUE(inOrder(text, {"请选择（1–3）：  〔状态〕局内体质 27，", "  〔暗记〕欠账记号 ×1\n",
                             "请选择（1–3）：→ 1. 大路\n"}))
      << text;
}

}  // namespace
}  // namespace tl
