// The event registry on small event tables built in the test: building, references between
// events, dialog groups, and the run helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/ConditionEvt.h"
#include "rules/EventMgr.h"
#include "rules/EvtTools.h"
#include "rules/RulesClasses.h"
#include "rules/TxtGameWorldEvt.h"
#include "tables/TableFixtures.h"
#include "util/MyTools.h"

namespace tl {
namespace {

using IntList = std::vector<int32_t>;
using IntLists = std::vector<std::vector<int32_t>>;
using StrList = std::vector<std::string>;

// Dialog events: running one counts its repetitions down, which shows that it ran.
test::TestPage dialogPage(const std::string& name,
                          const std::vector<std::pair<int, int>>& idGroups) {
  test::TestPage page{name,
                      {"int", "int", "int", "int", "int[]", "int[][]", "string[]"},
                      {"id", "liveRound", "canDoTimes", "groupID", "appearRoundList",
                       "nextEvtsParam", "chooseNames"},
                      {}};
  for (const auto& [id, group] : idGroups) {
    page.rows.push_back({id, 1, 5, group, {}, {}, {}});
  }
  return page;
}

test::TestPage conditionPage(std::vector<std::vector<Value>> rows) {
  return {"ConditionEvt",
          {"int", "int[][]", "string[]", "int[][]", "int[]"},
          {"id", "stdValueParams", "judgeTypes", "bingleEvtList", "defaultEvtList"},
          std::move(rows)};
}

class EventMgrTest : public test::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    registerRulesClasses();
  }

  void load(const std::vector<test::TestPage>& pages) {
    readFile("Event", test::tableFile(pages));
    mMgr.Init();
  }
  TxtGameWorldEvt& dialog(int32_t id) { return dynamic_cast<TxtGameWorldEvt&>(mMgr.GetEvt(id)); }
  // How often the dialog event ran since the start (each run counts 5 down by one).
  int runs(int32_t id) { return 5 - dialog(id).mCanDoCount; }

  EventMgr mMgr;
};

TEST_F(EventMgrTest, BuildsEveryPageInOrderAndRefusesRepeatedIds) {
  load({dialogPage("TxtGameWorldEvt_A", {{1, 10}, {2, 10}}),
        dialogPage("TxtGameWorldEvt_B", {{2, 20}, {3, 20}})});
  EXPECT_EQ(EventMgr::Ins(), &mMgr);
  EXPECT_TRUE(logged("EventMgr.InitEvents 事件id重复! id:2"));
  EXPECT_EQ(mMgr.mTotalEvtDic.size(), 3u);
  // The first event of an id stays: id 2 is in group 10, and group 20 holds only id 3.
  EXPECT_EQ(dialog(2).GetGroupID(), 10);
  EXPECT_EQ(mMgr.GetDialogGroupEvt(10), (std::vector<TxtGameWorldEvt*>{&dialog(1), &dialog(2)}));
  EXPECT_EQ(mMgr.GetDialogGroupEvt(20), (std::vector<TxtGameWorldEvt*>{&dialog(3)}));
}

TEST_F(EventMgrTest, UnknownIdsFailTheLookup) {
  load({dialogPage("TxtGameWorldEvt", {{1, 10}})});
  try {
    mMgr.GetEvt(7);
    FAIL() << "no error";
  } catch (const MissingKeyError& e) {
    EXPECT_STREQ(e.what(), "EventMgr.GetEvt 无对应事件! id:7");
  }
  EXPECT_THROW(mMgr.GetEvtArray(IntList{1, 7}), MissingKeyError);
  EXPECT_THROW(EvtTools::DoEvt(7), MissingKeyError);
}

TEST_F(EventMgrTest, PagesOfUnknownClassesAreSkipped) {
  load({dialogPage("NoSuchEvt_X", {{1, 10}}), dialogPage("TxtGameWorldEvt", {{2, 10}})});
  EXPECT_FALSE(mMgr.mTotalEvtDic.contains(1));
  EXPECT_TRUE(mMgr.mTotalEvtDic.contains(2));
}

TEST_F(EventMgrTest, DialogGroupMembershipIsKeptOnceAndResetSilently) {
  load({dialogPage("TxtGameWorldEvt", {{1, 10}, {2, 10}})});
  std::vector<TxtGameWorldEvt*>& group = mMgr.GetDialogGroupEvt(10);
  EXPECT_EQ(&group, &mMgr.GetDialogGroupEvt(10));  // the registry's own list
  // A second start-up pass reports the repetition and adds nothing.
  mLog.clear();
  mMgr.InitAfter();
  EXPECT_TRUE(logged("EventMgr.AddToDialogEvtGroup 重复添加对话事件! 1"));
  EXPECT_EQ(group.size(), 2u);
  // The run shortens the list; a reset puts the events back, silently and without repeats.
  dialog(1).DoEvent(nullptr);
  group.erase(group.begin());
  mLog.clear();
  mMgr.ClearEvts();
  EXPECT_EQ(errorCount(), 0);
  EXPECT_EQ(group, (std::vector<TxtGameWorldEvt*>{&dialog(2), &dialog(1)}));
  EXPECT_EQ(runs(1), 0);  // counters reloaded from the row
  EXPECT_TRUE(mMgr.GetDialogGroupEvt(99).empty());
}

TEST_F(EventMgrTest, ShortenedGroupsAreRefilledOnceAtEveryReset) {
  load({dialogPage("TxtGameWorldEvt", {{1, 10}, {2, 10}, {3, 10}, {4, 10}})});
  std::vector<TxtGameWorldEvt*>& group = mMgr.GetDialogGroupEvt(10);
  for (int reset = 0; reset < 3; ++reset) {
    // A draw drops a spent event from the middle, another from the end.
    std::erase(group, &dialog(2));
    group.pop_back();
    mMgr.ClearEvts();
    mMgr.ClearEvts();
    ASSERT_EQ(group.size(), 4u) << "reset " << reset;
  }
  EXPECT_EQ(group, (std::vector<TxtGameWorldEvt*>{&dialog(1), &dialog(3), &dialog(2), &dialog(4)}));
  // A group the caller emptied, the registry's list of groups forgotten too.
  group.clear();
  mMgr.ClearEvts();
  EXPECT_EQ(group.size(), 4u);
  mMgr.mDialogEvtGroupDic.clear();
  mMgr.ClearEvts();
  EXPECT_EQ(mMgr.GetDialogGroupEvt(10),
            (std::vector<TxtGameWorldEvt*>{&dialog(1), &dialog(2), &dialog(3), &dialog(4)}));
  EXPECT_EQ(errorCount(), 0);
}

// Rows of event pages by round: id, the rounds it is listed at.
test::TestPage roundPage(const std::string& name, const IntLists& idRounds) {
  test::TestPage page{name,
                      {"int", "int", "int", "int", "int[]", "int[][]", "string[]"},
                      {"id", "liveRound", "canDoTimes", "groupID", "appearRoundList",
                       "nextEvtsParam", "chooseNames"},
                      {}};
  for (const IntList& row : idRounds)
    page.rows.push_back(
        {row[0], 1, 1, 10, IntList(row.begin() + 1, row.end()), IntLists{}, StrList{}});
  return page;
}

TEST_F(EventMgrTest, TheRoundIndexListsEachPagesRowsOfARoundInPageOrder) {
  load({roundPage("TxtGameWorldEvt_A", {{1, 1, 1, 2}, {2, 2}, {5, 2, 1}}),
        roundPage("TxtGameWorldEvt_B", {{3, 1}, {2, 1}}),  // id 2 is the event of page A
        roundPage("NoSuchEvt_X", {{4, 1}}),                // no events made of this page
        conditionPage({{6, IntLists{}, StrList{}, IntLists{}, IntList{}}})});
  struct Want {
    const char* page;
    int32_t round;
    std::vector<int32_t> ids;
  };
  const std::vector<Want> table{
      {"TxtGameWorldEvt_A", 1, {1, 5}},  // 1 lists round 1 twice
      {"TxtGameWorldEvt_A", 2, {1, 2, 5}}, {"TxtGameWorldEvt_A", 0, {}},
      {"TxtGameWorldEvt_B", 1, {3, 2}},    {"NoSuchEvt_X", 1, {4}},
  };
  for (const Want& want : table) {
    const EventMgr::RoundIndex* index = mMgr.GetRoundIndex(want.page);
    ASSERT_NE(index, nullptr) << want.page;
    std::vector<int32_t> ids;
    if (const auto it = index->find(want.round); it != index->end()) {
      for (const EventMgr::RoundEvt& e : it->second) {
        ids.push_back(e.mID);
        // The registry's event of the id, wherever its row is.
        if (e.mKnown) {
          EXPECT_EQ(e.mEvt, &mMgr.GetEvt(e.mID)) << want.page << " " << e.mID;
        }
      }
    }
    EXPECT_EQ(ids, want.ids) << want.page << " round " << want.round;
  }
  EXPECT_FALSE(mMgr.GetRoundIndex("NoSuchEvt_X")->at(1).front().mKnown);
  EXPECT_EQ(mMgr.GetRoundIndex("TxtGameWorldEvt_B")->at(1).back().mEvt, &dialog(2));
  // A page without the column of rounds, and a page that is not there, have no index.
  EXPECT_EQ(mMgr.GetRoundIndex("ConditionEvt"), nullptr);
  EXPECT_EQ(mMgr.GetRoundIndex("TxtGameWorldEvt_C"), nullptr);
}

TEST_F(EventMgrTest, ConditionEventsRunTheFirstTrueConditionsEvents) {
  load({dialogPage("TxtGameWorldEvt", {{1, 10}, {2, 10}, {3, 10}}),
        conditionPage({
            // both conditions hold: only the first one's events run
            {100, IntLists{{-3, 5}}, StrList{"0>1", "0>2"}, IntLists{{1}, {2}}, IntList{3}},
            // none holds: the default events
            {101, IntLists{{-3, 0}}, StrList{"0>1", "0>2"}, IntLists{{1}, {2}}, IntList{3, 3}},
            // none holds and no default events: nothing runs
            {102, IntLists{{-3, 0}}, StrList{"0>1"}, IntLists{{1}}, {}},
            // a chain over two sources
            {103, IntLists{{-3, 2}, {-3, 1}}, StrList{"0>1&1>0"}, IntLists{{2}}, {}},
        })});
  struct Case {
    int32_t evt;
    std::vector<int> runs;  // of dialog events 1, 2, 3 afterwards
  };
  const Case cases[] = {{100, {1, 0, 0}}, {101, {1, 0, 2}}, {102, {1, 0, 2}}, {103, {1, 1, 2}}};
  for (const Case& c : cases) {
    EvtTools::DoEvt(c.evt);
    EXPECT_EQ((std::vector<int>{runs(1), runs(2), runs(3)}), c.runs) << c.evt;
  }
}

TEST_F(EventMgrTest, ConditionEventsWithBrokenReferencesAreReportedAndCannotRun) {
  load({dialogPage("TxtGameWorldEvt", {{1, 10}}),
        conditionPage({{100, IntLists{{-3, 5}}, StrList{"0>1"}, IntLists{{1}}, IntList{9}},
                       {101, IntLists{{-3, 5}}, StrList{"0>1"}, IntLists{{1}}, IntList{1}}})});
  EXPECT_TRUE(logged("ConditionEvt.InitAfter Error! evtID = 100"));
  EXPECT_FALSE(logged("evtID = 101"));
  EXPECT_THROW(EvtTools::DoEvt(100), MissingKeyError);
  EvtTools::DoEvt(101);
  EXPECT_EQ(runs(1), 1);
}

TEST_F(EventMgrTest, AConditionWithoutItsEventListIsAContentError) {
  load({dialogPage("TxtGameWorldEvt", {{1, 10}}),
        conditionPage({{100, IntLists{{-3, 5}}, StrList{"0>9", "0>1"}, IntLists{{1}}, {}}})});
  EXPECT_THROW(EvtTools::DoEvt(100), MissingKeyError);
}

TEST_F(EventMgrTest, RunHelpers) {
  load({dialogPage("TxtGameWorldEvt", {{1, 10}, {2, 10}}),
        conditionPage({{100, IntLists{{-3, 0}}, StrList{"0>1"}, IntLists{{1}}, {}}})});
  EvtTools::DoEvents(IntList{1, 2, 1}, nullptr);
  EXPECT_EQ(runs(1), 2);
  EXPECT_EQ(runs(2), 1);

  BaseEvent* cond = &mMgr.GetEvt(100);
  // Every event runs; the answer is the first dialog event among them.
  EXPECT_EQ(EvtTools::DoDialogEvents({cond, &dialog(2), &dialog(1)}, nullptr), &dialog(2));
  EXPECT_EQ(runs(1), 3);
  EXPECT_EQ(runs(2), 2);
  EXPECT_EQ(EvtTools::DoDialogEvents({cond}, nullptr), nullptr);
  EXPECT_EQ(EvtTools::DoDialogEvents({}, nullptr), nullptr);
  EvtTools::doEvents({&dialog(2)}, nullptr);
  EXPECT_EQ(runs(2), 3);
}

TEST(EventMgrLifeTest, NoRegistryAfterItIsDestroyed) {
  {
    EventMgr mgr;
    mgr.Init();
    EXPECT_EQ(EventMgr::Ins(), &mgr);
  }
  EXPECT_EQ(EventMgr::Ins(), nullptr);
  // An empty id list needs no registry and reports nothing.
  EXPECT_NO_THROW(EvtTools::DoEvents({}, nullptr));
  EXPECT_THROW(EvtTools::DoEvt(1), MissingKeyError);
}

}  // namespace
}  // namespace tl
