// The leaderboard and its name input played from the main menu on the test pack. The ranking
// arrives as the leaderboard service's answer would: the test puts it into HttpManager and opens
// the window the way the main menu's fetch does once the answer is in (RankUI::OpenRanking).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GlobalData.h"
#include "engine/Color.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "services/HttpManager.h"
#include "ui/menu/MenuTestSupport.h"
#include "ui/rank/RankItem.h"
#include "ui/rank/RankUI.h"

namespace tl {
namespace {

using namespace testing;
using nlohmann::json;

// Feeds rankings into HttpManager, opens the window through RankUI and reads back the text and
// colours of its rows, then renames the player and checks what the save keeps. Most tests go
// through atLeaderboard, which presses the rank button and then calls answer() in place of the
// service. The helpers build the JSON on one side and turn the rows on screen into plain strings
// on the other, so a whole list is compared at once. The player's own row is separate from the
// list and has its own path.
const std::string kRank = kMiddle + "RankUI/";
const std::string kRankRows = kRank + "RankList/Viewport/Content/";
const std::string kOwnRow = kRank + "RankItem/";
const std::string kNameInput = kTop + "NameInputUI/";

json rankEntry(const std::string& nickname, int score, int index) {
  return {{"nickname", nickname}, {"score", score}, {"index", index}};
}

// Without a second argument the own entry is 轮回者0042 with score 12 at rank 7, the values that
// several tests expect in the own row.
json ranking(const json& world, const json& mine = rankEntry("轮回者0042", 12, 7)) {
  return {{"myRank", mine}, {"worldRank", world}};
}

// Rows are named from 0, so the row of rank 1 is RankItem0.
std::string rankRow(int k, const std::string& inside) {
  return kRankRows + "RankItem" + std::to_string(k) + "/" + inside;
}

// The text as the player reads it: tags that colour it are not shown.
std::string shownText(const GameDriver& game, const std::string& path) {
  std::string shown;
  for (const engine::TextRun& run : game.control<engine::Text>(path).runs()) shown += run.mText;
  return shown;
}

// The rows of the list on screen, top to bottom, as "rank|name|score".
std::vector<std::string> shownRows(const GameDriver& game) {
  std::vector<std::string> rows;
  const engine::Node& content = game.get(kRank + "RankList/Viewport/Content");
  for (size_t i = 0; i < content.childCount(); ++i) {
    const engine::Node* node = content.child(i);
    // Hidden children and those without a RankItem are no rows for the player, so they must not be
    // counted.
    if (!node->activeInHierarchy() || !node->getComponent<RankItem>()) continue;
    const std::string path = kRankRows + node->name() + "/";
    rows.push_back(shownText(game, path + "RankNum") + "|" + shownText(game, path + "Name") + "|" +
                   shownText(game, path + "Num"));
  }
  return rows;
}

// The colours the text is drawn in, one per run.
std::vector<engine::Color> runColours(const GameDriver& game, const std::string& path) {
  std::vector<engine::Color> colours;
  for (const engine::TextRun& run : game.control<engine::Text>(path).runs())
    colours.push_back(run.mColor);
  return colours;
}

// The answer of the ranking request arrives: the main menu's callback runs.
void answer(GameDriver& game, const json& data) {
  // The data must be in place before OpenRanking, which takes no argument and finds the ranking in
  // HttpManager. The frame afterwards lets the window settle before it is read.
  HttpManager::Ins().mAchTopData = data;
  RankUI::OpenRanking();
  game.step();
}

// At the main menu (entered without the store login), the rank button pressed and the ranking
// answered.
std::unique_ptr<GameDriver> atLeaderboard(const json& data,
                                          const std::optional<SavedGame>& save = {}) {
  auto game = atMainMenu(save);
  // This press only sends the request, which gets no answer here; the window opens through the
  // call to answer().
  game->click(kMain + "Btn_Rank");
  answer(*game, data);
  return game;
}

TEST(Leaderboard, TheRankButtonFetchesTheRankingAndOpensNothingWithoutAnAnswer) {
  auto game = atMainMenu();
  // Cleared so that the request found in the log comes from this press and not from the start.
  game->log().clear();
  game->click(kMain + "Btn_Rank");
  EXPECT_TRUE(logged(*game, "GetAchTop")) << "the ranking is asked for";
  EXPECT_FALSE(isOpen(*game, kRank));
  EXPECT_FALSE(logged(*game, RankUI::OpenEvent));
  EXPECT_TRUE(isOpen(*game, kMain));

  answer(*game, ranking(json::array({rankEntry("甲", 3, 1)})));
  EXPECT_TRUE(isOpen(*game, kRank));
  EXPECT_TRUE(logged(*game, RankUI::OpenEvent)) << "the analytics name is sent on opening";
}

TEST(Leaderboard, RowsShowTheRankingBestFirstAndOnlyTheFirstThreeRanksInMedalColours) {
  // The expected colours follow the order of the rows: the first gets #E5B339, the second #B86949
  // and the third #9292AC. The variable called bronze is therefore the second place and silver the
  // third.
  const engine::Color gold = *engine::parseTagColor("#E5B339");
  const engine::Color bronze = *engine::parseTagColor("#B86949");
  const engine::Color silver = *engine::parseTagColor("#9292AC");
  struct Case {
    int entries;
    std::vector<engine::Color> medals;
  };
  // Two entries test a list shorter than the medals. With four, the last row (i = 3) lies past
  // them and must look ordinary.
  for (const Case& c : {Case{2, {gold, bronze}}, Case{4, {gold, bronze, silver}}}) {
    SCOPED_TRACE(c.entries);
    json world = json::array();
    for (int i = 0; i < c.entries; ++i)
      world.push_back(rankEntry("玩家" + std::to_string(i + 1), 100 - i, i + 1));
    auto game = atLeaderboard(ranking(world));
    std::vector<std::string> expected;
    for (int i = 0; i < c.entries; ++i)
      expected.push_back(std::to_string(i + 1) + "|玩家" + std::to_string(i + 1) + "|" +
                         std::to_string(100 - i));
    EXPECT_EQ(shownRows(*game), expected);
    for (int i = 0; i < c.entries; ++i) {
      const std::string rank = rankRow(i, "RankNum");
      EXPECT_EQ(shownText(*game, rank), std::to_string(i + 1)) << "no tag is shown";
      const size_t k = static_cast<size_t>(i);
      if (k < c.medals.size()) {
        EXPECT_EQ(runColours(*game, rank), std::vector<engine::Color>{c.medals[k]}) << i;
      } else {
        EXPECT_NE(runColours(*game, rank), std::vector<engine::Color>{gold}) << i;
        // A row without a medal has the same text size for its rank as the player's own row.
        EXPECT_EQ(game->control<engine::Text>(rank).fontSize(),
                  game->control<engine::Text>(kOwnRow + "RankNum").fontSize());
      }
    }
    EXPECT_EQ(game->text(kOwnRow + "Name"), "轮回者0042");
    EXPECT_EQ(game->text(kOwnRow + "Num"), "12");
    EXPECT_EQ(game->text(kOwnRow + "RankNum"), "7");
  }
}

TEST(Leaderboard, AnEmptyWorldRankShowsOnlyTheOwnRow) {
  auto game = atLeaderboard(ranking(json::array()));
  EXPECT_TRUE(shownRows(*game).empty());
  EXPECT_TRUE(isOpen(*game, kOwnRow));
  EXPECT_EQ(game->text(kOwnRow + "Name"), "轮回者0042");
}

TEST(Leaderboard, NamesAndValuesFromTheNetworkShowLiterallyAndOnlyADecimalRankIsColoured) {
  const std::string tagged = "<color=#f00>红名</color>";
  struct Case {
    json index;
    std::string shown;
    bool coloured;
  };
  // A whole number counts as a decimal rank whether it comes as a number or as a string. Text, a
  // tagged 1 and 1.5 are shown as they came, without a medal colour. Rank "2" is expected in gold
  // here because it stands in the first row: the row picks the colour, and the value only decides
  // whether there is one.
  for (const Case& c : {Case{1, "1", true}, Case{"2", "2", true},
                        Case{"<color=#f00>1</color>", "<color=#f00>1</color>", false},
                        Case{"第一", "第一", false}, Case{1.5, "1.5", false}}) {
    SCOPED_TRACE(c.shown);
    json first = rankEntry(tagged, 5, 0);
    first["index"] = c.index;
    first["score"] = "<color=#0f0>9</color>";
    auto game = atLeaderboard(ranking(json::array({first}), rankEntry(tagged, 1, 3)));
    // shownText joins the drawn runs, so a tag that was interpreted would leave just 红名. Equality
    // with the full string shows that the tag was drawn as text.
    EXPECT_EQ(shownText(*game, rankRow(0, "Name")), tagged);
    EXPECT_EQ(runColours(*game, rankRow(0, "Name")).size(), 1u);
    EXPECT_EQ(shownText(*game, rankRow(0, "Num")), "<color=#0f0>9</color>");
    EXPECT_EQ(shownText(*game, kOwnRow + "Name"), tagged);
    EXPECT_EQ(shownText(*game, rankRow(0, "RankNum")), c.shown);
    const bool gold = runColours(*game, rankRow(0, "RankNum")) ==
                      std::vector<engine::Color>{*engine::parseTagColor("#E5B339")};
    EXPECT_EQ(gold, c.coloured);
  }
}

TEST(Leaderboard, ASecondShowDoesNotDoubleTheRows) {
  const json world =
      json::array({rankEntry("甲", 30, 1), rankEntry("乙", 20, 2), rankEntry("丙", 10, 3)});
  // A double tap: two fetches, the second answer arrives while the window is open.
  auto game = atMainMenu();
  game->click(kMain + "Btn_Rank");
  game->click(kMain + "Btn_Rank");
  answer(*game, ranking(world));
  answer(*game, ranking(world));
  // Three rows and not six: the second answer replaces the list and does not add to it.
  EXPECT_EQ(shownRows(*game), (std::vector<std::string>{"1|甲|30", "2|乙|20", "3|丙|10"}));
}

TEST(Leaderboard, AnAnswerWithoutTheOwnEntryOrTheListStillOpensAndCloses) {
  const json world = json::array({rankEntry("甲", 30, 1)});
  struct Case {
    const char* what;
    json data;
    size_t rows;
    std::string ownRank, ownName;
  };
  // A missing own entry, one of the wrong kind and a rank of 0 all show 未上榜, but only the last
  // still has a name to show. A list that is missing or not an array gives no rows. In each case
  // the window must open and its back button must work, so the player is never stuck in it.
  for (const Case& c :
       {Case{"no myRank", {{"worldRank", world}}, 1, "未上榜", ""},
        Case{"no worldRank", {{"myRank", rankEntry("我", 4, 9)}}, 0, "9", "我"},
        Case{"neither", json::object(), 0, "未上榜", ""},
        Case{"other kinds", {{"myRank", "x"}, {"worldRank", 5}}, 0, "未上榜", ""},
        Case{"not ranked yet", ranking(world, rankEntry("新人", 0, 0)), 1, "未上榜", "新人"},
        Case{"null", json(), 0, "未上榜", ""}}) {
    SCOPED_TRACE(c.what);
    auto game = atLeaderboard(c.data);
    ASSERT_TRUE(isOpen(*game, kRank));
    EXPECT_EQ(shownRows(*game).size(), c.rows);
    EXPECT_EQ(game->text(kOwnRow + "RankNum"), c.ownRank);
    EXPECT_EQ(game->text(kOwnRow + "Name"), c.ownName);
    game->click(kRank + "Btn_Back");
    game->step();
    EXPECT_FALSE(isOpen(*game, kRank));
    EXPECT_TRUE(isOpen(*game, kMain));
  }
}

TEST(Leaderboard, TheRenameButtonShowsOnlyForAPlayerWithoutTheStoreLogin) {
  // atMainMenu enters without the store login, so the value 1 is forced before the window opens to
  // stand for a logged-in player.
  for (const int entered : {0, 1}) {
    SCOPED_TRACE(entered);
    auto game = atMainMenu();
    // A store login leaves misLoding at 1, playing without it at 0.
    GlobalData::Ins().misLoding = entered;
    game->click(kMain + "Btn_Rank");
    answer(*game, ranking(json::array()));
    EXPECT_EQ(isOpen(*game, kRank + "Btn_ReName"), entered == 0);
  }
}

TEST(NameInput, TheConfirmButtonFollowsTheFieldAndClosingKeepsTheOldName) {
  auto game = atLeaderboard(ranking(json::array()));
  game->click(kRank + "Btn_ReName");
  ASSERT_TRUE(isOpen(*game, kNameInput));
  EXPECT_FALSE(isOpen(*game, kNameInput + "Btn_Ok")) << "hidden while nothing is typed";

  game->typeText(kNameInput + "InputField", "星野");
  EXPECT_TRUE(isOpen(*game, kNameInput + "Btn_Ok"));
  // Two presses empty the field because Backspace removes a whole character, though each of these
  // takes three bytes in UTF-8.
  game->pressKey(engine::Key::Backspace);
  game->pressKey(engine::Key::Backspace);
  game->pressKey(engine::Key::Enter);  // the edit ends on an empty field
  EXPECT_FALSE(isOpen(*game, kNameInput + "Btn_Ok"));
  game->typeText(kNameInput + "InputField", "   ");
  game->pressKey(engine::Key::Enter);
  EXPECT_FALSE(isOpen(*game, kNameInput + "Btn_Ok")) << "spaces are no name";

  game->typeText(kNameInput + "InputField", "星野");
  game->click(kNameInput + "Btn_Close");
  EXPECT_FALSE(isOpen(*game, kNameInput));
  // With no name of their own saved, the player still sees the nickname from the service in the
  // own row.
  EXPECT_EQ(GlobalData::Ins().mName, "");
  EXPECT_EQ(game->text(kOwnRow + "Name"), "轮回者0042");
}

TEST(NameInput, OkKeepsTheNameInTheSaveAndTheOwnRowShowsItFromThenOn) {
  auto game = atLeaderboard(ranking(json::array({rankEntry("甲", 30, 1)})));
  game->click(kRank + "Btn_ReName");
  // The spaces around the name are typed on purpose: the row and the save must hold it without
  // them.
  game->typeText(kNameInput + "InputField", " 雾港来客 ");
  game->click(kNameInput + "Btn_Ok");
  EXPECT_FALSE(isOpen(*game, kNameInput));
  EXPECT_EQ(game->text(kOwnRow + "Name"), "雾港来客");
  // Renaming touches only the own row; the entries from the service stay as they arrived.
  EXPECT_EQ(shownRows(*game), std::vector<std::string>{"1|甲|30"}) << "the list is the service's";
  const SavedGame written = SavedGame::of(*game);  // written on OK, before any quit
  game.reset();

  // This answer still calls the player 轮回者0042, the default of ranking(), so seeing 雾港来客 in the
  // row proves that the saved name goes before the service's.
  auto again = atLeaderboard(ranking(json::array()), written);
  EXPECT_EQ(GlobalData::Ins().mName, "雾港来客");
  EXPECT_EQ(again->text(kOwnRow + "Name"), "雾港来客");
}

}  // namespace
}  // namespace tl
