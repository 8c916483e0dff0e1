/*
 * Checks how worlds are built from table rows, first through the worlds of a new game and then by
 * constructing WorldData directly from rows with a malformed start time. The second test writes
 * its own table page in memory and has it read by ExcelTools, so the rows take the same form as
 * those of the pack.
 */
#include "data/WorldData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GlobalData.h"
#include "pack/PackFixture.h"
#include "rules/BaseEvent.h"
#include "tables/FileContent.h"
#include "tables/TableFixtures.h"
#include "util/Errors.h"

namespace tl::testing {
namespace {

// Worlds of the pack: 1000 (unlocked, starts 2020/1/30 with the day hidden parts, a day per
// round, start events 2101 and 2102), 1001 (500 gold, starts at 08:00:00, half an hour per
// round), 1002 (100 gold, "0/0/0/-1/-1/-1").
using WorldDataTest = PackFixture;

TEST_F(WorldDataTest, ANewSaveHasTheWorldsOfTheTables) {
  struct Case {
    int32_t id;
    int8_t state;
    int32_t roundSec;
    std::vector<int32_t> startEvts;
  };
  // The state is 1 only for the world that starts unlocked. Half an hour per round becomes 1800
  // seconds and a day 86400.
  for (const Case& c :
       {Case{1000, 1, 86400, {2101, 2102}}, Case{1001, 0, 1800, {}}, Case{1002, 0, 60, {}}}) {
    const WorldData& world = global().GetTotalWorlds().at(c.id);
    EXPECT_EQ(world.mWorldState, c.state) << c.id;
    EXPECT_EQ(world.mRoundSec, c.roundSec) << c.id;
    EXPECT_EQ(world.mWorldEvtName, "TxtGameWorldEvt_Pack") << c.id;
    std::vector<int32_t> ids;
    // The world holds pointers to events, so their ids are collected to compare both content and
    // order.
    for (const BaseEvent* evt : world.mStartEvts) ids.push_back(evt->GetID());
    EXPECT_EQ(ids, c.startEvts) << c.id;
  }
  EXPECT_EQ(global().GetTotalWorlds().size(), 5u);
  EXPECT_EQ(global().GetTotalWorlds().at(1002).GetStartTimes(),
            (std::vector<int32_t>{0, 0, 0, -1, -1, -1}));
  // With 0 for year, month and day, the start date falls back to 1 January 2000.
  EXPECT_EQ(global().GetTotalWorlds().at(1002).mWorldStartDateTime,
            engine::ticksFromLocalDate(2000, 1, 1));
}

TEST_F(WorldDataTest, AStartTimeOfOtherThanSixNumbersIsRefused) {
  // Three numbers, a letter among six parts, seven numbers, and a word instead of a time.
  const std::vector<std::string> startTimes = {"2020/1/1", "2020/x/1/0/0/0", "1/2/3/4/5/6/7",
                                               "null"};
  std::vector<std::vector<Value>> rows;
  for (size_t i = 0; i < startTimes.size(); ++i) {
    rows.push_back({int32_t(1090 + i), std::string("p"), startTimes[i], int32_t(60),
                    std::vector<int32_t>{}, int32_t(-1)});
  }
  FileContent file(
      "BadWorlds",
      test::tableFile({{"BadWorldData",
                        {"int", "string", "string", "int", "int[]", "int"},
                        {"id", "worldEvtName", "startTime", "roundTime", "startEvts", "unlockGold"},
                        rows}}));
  // Reading the file registers its page by name, which is where getPageData finds it.
  ExcelTools::ReadExcelBytes(file);
  const ExcelTools::Page* page = ExcelTools::getPageData("BadWorldData");
  ASSERT_NE(page, nullptr);
  for (const UniversData& row : *page) {
    try {
      WorldData world(row);
      ADD_FAILURE() << "accepted: " << row.getString("startTime");
    } catch (const ParseError& e) {
      // The message must name the id of the offending row, for example 1090 for the first, so that
      // it can be found in the table.
      EXPECT_NE(std::string(e.what()).find("世界:" + std::to_string(row.getID())),
                std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace tl::testing
