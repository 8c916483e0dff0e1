/*
 * Checks how the story command reads its options, how rich text becomes plain text, and how the
 * whole command behaves when run. The parsers return an empty optional for bad input and put the
 * reason in the error string passed to them. The last tests run the command itself and look at its
 * exit status and output, where bad options must end in status 2 with a message that names the
 * fault.
 */
#include "story/StoryCommand.h"

#include <gtest/gtest.h>

#include "story/StoryTestSupport.h"
#include "story/StoryText.h"

namespace tl {
namespace {

TEST(StoryCommand, PointsAreFourWholeNumbersOfAtLeastZeroThatSumToFifteen) {
  struct Case {
    const char* text;
    std::optional<std::array<int32_t, 4>> points;
    // A part of the expected reason, empty for good input. Searching for an empty string always
    // succeeds, so one check serves both kinds of case.
    const char* why;
  };
  // In "16,-1,0,0" the sum is 15 and only the negative number is wrong, so the sum alone cannot be
  // the test. "5,5,5,1" has four good numbers and fails only on its sum of 16.
  for (const Case& c : {Case{"5,4,3,3", std::array<int32_t, 4>{5, 4, 3, 3}, ""},
                        Case{"15,0,0,0", std::array<int32_t, 4>{15, 0, 0, 0}, ""},
                        Case{"5,4,3", std::nullopt, "four whole numbers"},
                        Case{"5,4,3,3,0", std::nullopt, "four whole numbers"},
                        Case{"5,4,x,3", std::nullopt, "four whole numbers"},
                        Case{"5,,4,6", std::nullopt, "four whole numbers"},
                        Case{"16,-1,0,0", std::nullopt, "fewer than 0"},
                        Case{"5,5,5,1", std::nullopt, "sum to 16"}}) {
    std::string error;
    EXPECT_EQ(ParsePoints(c.text, error), c.points) << c.text;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.text << ": " << error;
  }
}

TEST(StoryCommand, ChoicesAreNumbersFromOne) {
  std::string error;
  EXPECT_EQ(ParseChoices("2,1,3", error), (std::vector<int32_t>{2, 1, 3}));
  // Choices count from 1, so 0 is refused even after a good number. An empty list and an empty
  // place between commas are errors too, not skipped.
  for (const char* bad : {"", "2,0", "2,,1", "a", "1.5"})
    EXPECT_EQ(ParseChoices(bad, error), std::nullopt) << bad;
}

TEST(StoryCommand, GoodsAreAnIdWithAnOptionalCountAndSettingsALocationAndANumber) {
  std::string error;
  // Without a count one piece is given. A count that is written must be at least 1, and a colon
  // with nothing after it is an error.
  EXPECT_EQ(ParseGive("38001", error), std::make_pair(38001, 1));
  EXPECT_EQ(ParseGive("38001:3", error), std::make_pair(38001, 3));
  for (const char* bad : {"", "38001:0", "38001:", "x", "1:2:3"})
    EXPECT_EQ(ParseGive(bad, error), std::nullopt) << bad;
  // The numbers of the location are separated by bars and may be negative, as the -1 here; the
  // value after the equals sign may have a fraction.
  const auto setting = ParseSetting("1003|-1|1011=50", error);
  ASSERT_TRUE(setting) << error;
  EXPECT_EQ(setting->mLocation, (std::vector<int32_t>{1003, -1, 1011}));
  EXPECT_EQ(setting->mValue, 50.0f);
  EXPECT_EQ(ParseSetting("5|1000010=0.25", error)->mValue, 0.25f);
  for (const char* bad : {"1003|-1|1011", "1003|-1|1011=", "=5", "1003||1011=5", "3|1=x"}) {
    EXPECT_EQ(ParseSetting(bad, error), std::nullopt) << bad;
    EXPECT_NE(error.find("--set"), std::string::npos) << bad;
  }
}

TEST(StoryText, RichTextColourAndStyleTagsAreStripped) {
  // Only known tags with a closing bracket are removed. The comparison signs in "1<2 且 3>2", the
  // unknown name "colour" and the tag that never closes stay as they were written.
  for (const auto& [rich, plain] : std::vector<std::pair<const char*, const char*>>{
           {"<color=#00ff00>体质</color>+2", "体质+2"},
           {"<b>粗</b><i>斜</i><size=30>大</size>", "粗斜大"},
           {"1<2 且 3>2", "1<2 且 3>2"},
           {"<colour>不是标签</colour>", "<colour>不是标签</colour>"},
           {"没有结尾<color=red", "没有结尾<color=red"}})
    EXPECT_EQ(StripRichText(rich), plain) << rich;
}

TEST(TaleloomStory, TwoAutomaticRunsWithTheSameSeedPrintTheSameStory) {
  const std::string command = "story --world 1000 --auto --seed 7 --resources " TL_RESOURCES_DIR;
  const testing::CommandResult first = testing::runTaleloom(command);
  ASSERT_EQ(first.status, 0) << first.out;
  // Makes sure that the story really reached an ending, so the comparison below is not between two
  // empty or broken outputs.
  EXPECT_NE(first.out.find("【结局】"), std::string::npos) << first.out;
  EXPECT_EQ(testing::runTaleloom(command).out, first.out);
}

TEST(TaleloomStory, BadOptionsExitWithTwoAndSayWhy) {
  // The syntax errors and the values that only the game tables can refuse, such as world 5 or
  // event 1, share the same exit status.
  for (const auto& [arguments, why] : std::vector<std::pair<std::string, std::string>>{
           {"story", "--world is required"},
           {"story --world 1000 --points 5,5,5", "four whole numbers"},
           {"story --world 1000 --choices 0", "--choices \"0\""},
           {"story --world 1000 --genes some", "--genes"},
           {"story --world 5 --auto --seed 1", "--world 5"},
           {"story --world 1000 --give 1:0", "--give \"1:0\""},
           {"story --world 1000 --set 1003=x", "--set \"1003=x\""},
           {"story --world 1000 --auto --from 1", "--from 1: no dialog event"}}) {
    const testing::CommandResult result = testing::runTaleloom(arguments, true);
    EXPECT_EQ(result.status, 2) << arguments << "\n" << result.out;
    EXPECT_NE(result.out.find(why), std::string::npos) << arguments << "\n" << result.out;
  }
}

}  // namespace
}  // namespace tl
