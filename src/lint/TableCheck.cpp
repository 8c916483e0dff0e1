/*
 * Checks the loaded content tables for broken references and shapes and returns what it finds as
 * messages. A Checker first gathers the ids that exist, kind by kind; the later checks look
 * references up in those sets and append to one error list. Two walks over each world's story
 * graph go further: one asks whether an end and the world's dialog events can be reached, the
 * other whether run goods can be set before something reads them. Both take their steps from
 * StoryNext. The tables and the event registry have to be loaded before.
 */
#include "lint/TableCheck.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string_view>

#include <fmt/format.h>

#include "app/UINames.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "data/RowCells.h"
#include "rules/ConditionEvt.h"
#include "rules/EventMgr.h"
#include "rules/SetExParamEvt.h"
#include "rules/ShowUIEvt.h"
#include "rules/TxtGameWorldEvt.h"
#include "rules/ValueTools.h"
#include "rules/ValueTypes.h"
#include "tables/ContentTables.h"
#include "tables/ExcelTools.h"

namespace tl {

namespace {

using rowcells::intArray;
using rowcells::intArray2;
using rowcells::intOr;
using rowcells::kNoId;
using rowcells::listText;
using rowcells::rowInFile;
using rowcells::stringOr;
using Ids = std::set<int32_t>;
using V = StdValueTypeEnum;

// The class a page of the event workbook builds: its name up to the first "_".
std::string_view pageClass(std::string_view page) {
  // "ConditionEvt_a" gives "ConditionEvt". Without an underscore find returns npos, and substr
  // then yields the whole name.
  return page.substr(0, page.find('_'));
}

// Where the story can go from an event: a dialog's successors of every form (a round draw may
// reach any drawable event, a group draw any member of the group) and its choices' events; a
// condition's branches and its default events. Nothing for other events.
std::vector<int32_t> StoryNext(EventMgr& events, const BaseEvent& evt,
                               std::span<const int32_t> drawable) {
  // The result may hold duplicates and ids without an event; the walks filter both when they
  // visit. An entry whose length does not fit its form adds nothing here, since CheckSuccessor is
  // what reports it.
  std::vector<int32_t> next;
  const UniversData* row = evt.mData;
  if (dynamic_cast<const TxtGameWorldEvt*>(&evt)) {
    const List2View<int32_t> entries = intArray2(row, TxtGameWorldEvt::NextEvtsParam);
    for (size_t i = 0; i < entries.size(); ++i) {
      const std::span<const int32_t> e = entries[i];
      if (e.empty()) continue;
      if (e[0] >= 0) {
        next.insert(next.end(), e.begin(), e.end());
      } else if (e[0] == -1 && e.size() == 3) {
        // Both outcomes of the round gate are taken, because the walk does not know the round:
        // [-1|8|120] leads to event 120 and to every drawable event.
        next.push_back(e[2]);
        next.insert(next.end(), drawable.begin(), drawable.end());
      } else if (e[0] == -2 && (e.size() == 3 || e.size() == 5)) {
        for (const TxtGameWorldEvt* member : events.GetDialogGroupEvt(e[1]))
          next.push_back(member->GetID());
        // The fifth number is the event that follows once the round in the fourth is reached; the
        // form with three numbers has no such way out.
        if (e.size() == 5) next.push_back(e[4]);
      } else if (e[0] == -3 && e.size() == 4) {
        // The event for giving up and the event for the rescue. The second number of the entry is
        // no event id and is left alone.
        next.push_back(e[2]);
        next.push_back(e[3]);
      }
    }
    const List2View<int32_t> choices = intArray2(row, TxtGameWorldEvt::ChooseEvtID);
    for (size_t i = 0; i < choices.size(); ++i)
      next.insert(next.end(), choices[i].begin(), choices[i].end());
  } else if (dynamic_cast<const ConditionEvt*>(&evt)) {
    const List2View<int32_t> branches = intArray2(row, ConditionEvt::PropertyBingleEvtList);
    for (size_t i = 0; i < branches.size(); ++i)
      next.insert(next.end(), branches[i].begin(), branches[i].end());
    for (const int32_t n : intArray(row, ConditionEvt::PropertyDefaultEvtList)) next.push_back(n);
  }
  return next;
}

class Checker {
 public:
  std::vector<std::string> Run() {
    // Has to run first: the other checks look ids up in the sets it fills, and with empty sets
    // they would report every reference.
    CollectIds();
    CheckEvents();
    CheckWorlds();
    CheckMarksSetFirst();
    CheckValuePages();
    CheckGoods();
    CheckHeroesAndGenes();
    CheckGiftCodesAndAchievements();
    for (std::string& ring : CheckRings()) mErrors.push_back(std::move(ring));
    // A member is not moved from by a plain return, so the move is written out. It empties the
    // list, which makes a Checker good for one run.
    return std::move(mErrors);
  }

 private:
  // ---- what exists ----

  const std::vector<std::string>& Pages(std::string_view file) const {
    // A file that was not loaded gives an empty list that outlives the call, so callers can loop
    // over the reference without asking whether the file exists.
    static const std::vector<std::string> kNoPages;
    const auto it = ExcelTools::mExcelFilePageDic.find(file);
    return it == ExcelTools::mExcelFilePageDic.end() ? kNoPages : it->second;
  }

  // Calls each(page, row) for every row of the pages.
  void ForRows(const std::vector<std::string>& pages,
               const std::function<void(const std::string&, const UniversData&)>& each) const {
    // A page that is missing or has no data is passed over without an error; where its absence
    // matters, as for WorldData, the check asks for it itself.
    for (const std::string& page : pages)
      if (const ExcelTools::Page* rows = ExcelTools::getPageData(page, true))
        for (const UniversData& row : *rows) each(page, row);
  }
  void ForRows(std::string_view page,
               const std::function<void(const std::string&, const UniversData&)>& each) const {
    ForRows(std::vector<std::string>{std::string(page)}, each);
  }

  Ids RowIds(const std::vector<std::string>& pages) const {
    Ids ids;
    ForRows(pages, [&](const std::string&, const UniversData& row) { ids.insert(row.getID()); });
    return ids;
  }

  void CollectIds() {
    mPrices = RowIds(Pages(ExcelFileName::GoodsPrice));
    mCosts = RowIds(Pages(ExcelFileName::GoodsBuy));
    mGoods = RowIds(Pages(ExcelPageName::Goods));
    mConditions = RowIds({std::string(ExcelPageName::GoodsCondition)});
    mGenes = RowIds({std::string(ExcelPageName::Gene)});
    mGenePros = RowIds({std::string(ExcelPageName::GenePro)});
    mAchievements = RowIds({std::string(ExcelPageName::AccConfig)});
    mAchievementRewards = RowIds({std::string(ExcelPageName::Achiveprice)});
    mHeroes = RowIds({std::string(ExcelPageName::HeroParam)});
    for (const auto& [id, formula] : ExcelTools::mCalculateDic) mFormulas.insert(id);
    // Taken from the registry and not from the event pages, so an event counts as existing when it
    // was built. Without a registry the set stays empty.
    if (EventMgr* events = EventMgr::Ins())
      for (const auto& [id, evt] : events->mTotalEvtDic) mEvents.insert(id);
  }

  void Error(std::string_view page, int32_t id, const std::string& what) {
    mErrors.push_back(fmt::format("{} id {}：{}", page, id, what));
  }

  // Shared by the reference checks. The id is looked up as given, so for optional columns the
  // caller has to sort out "none" before calling.
  void NeedId(const Ids& ids, int32_t id, std::string_view page, int32_t rowID,
              const std::string& where, std::string_view kind) {
    if (!ids.contains(id)) Error(page, rowID, fmt::format("{} {} 不存在（{}）", where, id, kind));
  }
  void NeedEvent(int32_t id, std::string_view page, int32_t rowID, const std::string& where) {
    NeedId(mEvents, id, page, rowID, where + " 事件", "Event");
  }

  // ---- value locations ----

  // A value location or source: a known kind, the length it takes, and the ids it names.
  void CheckLocation(std::span<const int32_t> loc, std::string_view page, int32_t id,
                     const std::string& where) {
    const std::string at = where + " " + listText(loc);
    if (loc.empty()) {
      Error(page, id, at + " 是空的");
      return;
    }
    // The first number is the kind and fixes how many numbers follow. The switch below reads up to
    // loc[3] without asking for the size, so both length tests have to stay ahead of it.
    const size_t length = LocationLength(loc[0]);
    if (length == 0) {
      Error(page, id, fmt::format("{} 的种类 {} 不存在", at, loc[0]));
      return;
    }
    if (loc.size() != length) {
      Error(page, id, fmt::format("{} 应有 {} 个数", at, length));
      return;
    }
    const GlobalData& data = GlobalData::Ins();
    switch (static_cast<V>(loc[0])) {
      case V::GlobalExParamInt:
      case V::GlobalExParamFloat:
        if (!data.GetGlobalCustomParam(loc[1]))
          Error(page, id, fmt::format("{} 的全局参数 {} 不存在（CustomParam_Global）", at, loc[1]));
        break;
      case V::HeroExInt:
      case V::HeroExFloat:
        // A negative hero number names no particular hero, so only 0 and above is looked up. The
        // parameter in the third place is checked in either case.
        if (loc[1] >= 0) NeedId(mHeroes, loc[1], page, id, at + " 的英雄", "HeroParam");
        if (!data.GetHeroCustomParam(loc[2]))
          Error(page, id, fmt::format("{} 的英雄参数 {} 不存在（CustomParam_Hero）", at, loc[2]));
        break;
      case V::Calculate:
        NeedId(mFormulas, loc[1], page, id, at + " 的公式", "Calculate");
        break;
      case V::DirectFloat:
        // The value is a fraction whose second number divides, so a 0 there is reported.
        if (loc[2] == 0) Error(page, id, at + " 的分母是 0");
        break;
      case V::GlobalGoods:
        // The goods id stands second here, while the kinds below have one more number before it
        // and so keep the goods third and the property fourth.
        NeedId(mGoods, loc[1], page, id, at + " 的物品", "Goods");
        CheckGoodsProperty(loc[2], page, id, at);
        break;
      case V::GlobalBuf:
      case V::HeroGoods:
      case V::HeroEquip:
      case V::HeroBuf:
        NeedId(mGoods, loc[2], page, id, at + " 的物品", "Goods");
        CheckGoodsProperty(loc[3], page, id, at);
        break;
      default:
        break;
    }
  }

  void CheckGoodsProperty(int32_t property, std::string_view page, int32_t id,
                          const std::string& at) {
    if (property < 0 || property > 3)
      Error(page, id, fmt::format("{} 的物品属性 {} 不在 0–3 之内", at, property));
  }

  // The value operations of a row: locations and sources, with a set type for each when the row
  // has a set-type column.
  void CheckOperations(const UniversData& row, std::string_view page, std::string_view setColumn) {
    const int32_t id = row.getID();
    const List2View<int32_t> locations = intArray2(&row, ValueTools::PropertyLocationParams);
    const List2View<int32_t> sources = intArray2(&row, ValueTools::PropertyValueParams);
    // Messages count the items from 1 while the loop counts from 0, so locations[0] is reported as
    // item 1.
    for (size_t i = 0; i < locations.size(); ++i)
      CheckLocation(locations[i], page, id, fmt::format("locationParams 第{}项", i + 1));
    for (size_t i = 0; i < sources.size(); ++i)
      CheckLocation(sources[i], page, id, fmt::format("valueParams 第{}项", i + 1));
    // Locations and sources belong together by position, so lists of different length leave some
    // item without its partner.
    if (locations.size() != sources.size())
      Error(page, id,
            fmt::format("locationParams 有 {} 项，valueParams 有 {} 项", locations.size(),
                        sources.size()));
    // An empty column name means that the page has no set types, as for the costs in GoodsBuy; the
    // remaining checks do not apply then.
    if (setColumn.empty()) return;
    const std::span<const int32_t> setTypes = intArray(&row, setColumn);
    if (setTypes.size() != locations.size())
      Error(page, id,
            fmt::format("{} 有 {} 项，locationParams 有 {} 项", setColumn, setTypes.size(),
                        locations.size()));
    for (const int32_t setType : setTypes)
      if (setType < 0 || setType > 2)
        Error(page, id, fmt::format("{} 的 {} 不是 0、1、2", setColumn, setType));
  }

  // ---- events ----

  void CheckEvents() {
    // Collects the pages on which each dialog group has members. The set holds a page once however
    // many rows it has there, so a size above one means that different pages share the group.
    std::map<int32_t, std::set<std::string>> groupPages;
    ForRows(Pages(ExcelFileName::Event), [&](const std::string& page, const UniversData& row) {
      const int32_t id = row.getID();
      const std::string_view kind = pageClass(page);
      if (kind == "TxtGameWorldEvt") {
        CheckDialog(page, row);
        groupPages[intOr(&row, TxtGameWorldEvt::GroupID, kNoId)].insert(page);
      } else if (kind == "ConditionEvt") {
        const List2View<int32_t> sources = intArray2(&row, ConditionEvt::PropertyStdValueParam);
        for (size_t i = 0; i < sources.size(); ++i)
          CheckLocation(sources[i], page, id, fmt::format("stdValueParams 第{}项", i + 1));
        const List2View<int32_t> branches = intArray2(&row, ConditionEvt::PropertyBingleEvtList);
        for (size_t i = 0; i < branches.size(); ++i)
          for (const int32_t next : branches[i])
            NeedEvent(next, page, id, fmt::format("bingleEvtList 第{}支的", i + 1));
        for (const int32_t next : intArray(&row, ConditionEvt::PropertyDefaultEvtList))
          NeedEvent(next, page, id, "defaultEvtList 的");
        CheckJudges(row, page, sources.size(), branches.size());
      } else if (kind == "ShowUIEvt") {
        const std::string parent = stringOr(&row, ShowUIEvt::ParentName);
        if (!IsLayer(parent))
          Error(page, id,
                "parentName \"" + parent + "\" 不是窗口层（UIBottom、UIMiddle、UITop、UINearest）");
      } else if (kind == "SetExParamEvt") {
        // This event holds one location and one source instead of lists, so the plain arrays are
        // checked directly and there are no counts to compare.
        CheckLocation(intArray(&row, ValueTools::PropertyLocationParams), page, id,
                      "locationParams");
        CheckLocation(intArray(&row, ValueTools::PropertyValueParams), page, id, "valueParams");
      }
    });
    for (const auto& [group, pages] : groupPages)
      if (pages.size() > 1) {
        std::string list;
        for (const std::string& page : pages) list += (list.empty() ? "" : "、") + page;
        mErrors.push_back(fmt::format("对话组 {} 跨了多个世界的页：{}", group, list));
      }
  }

  static bool IsLayer(std::string_view name) {
    for (const std::string_view layer :
         {UINames::BOTTOM_LAYER, UINames::MIDDLE_LAYER, UINames::TOP_LAYER, UINames::NEAREST_LAYER})
      if (name == layer) return true;
    return false;
  }

  // Each condition text compares inputs, named by their index, with constants ("0>=60"): every
  // index must name an input, every input should be compared, and every condition needs its
  // branch.
  void CheckJudges(const UniversData& row, const std::string& page, size_t inputs,
                   size_t branches) {
    const int32_t id = row.getID();
    const StringListView judges = row.HaveProperty(ConditionEvt::PropertyJudgeTypes)
                                      ? row.getStringArray(ConditionEvt::PropertyJudgeTypes)
                                      : StringListView();
    if (judges.size() != branches)
      Error(
          page, id,
          fmt::format("judgeTypes 有 {} 个条件，bingleEvtList 有 {} 支", judges.size(), branches));
    std::set<size_t> used;
    for (const std::string_view judge : judges) {
      // Reads the number at the start of each comparison as an input's index and skips the rest up
      // to the next "&" or "!". In "0>=60&1<5" that finds 0 and 1, while 60 and 5 are never
      // reached. With a single input, index 1 is reported.
      size_t at = 0;
      while (at < judge.size()) {
        size_t digits = at;
        while (digits < judge.size() && judge[digits] >= '0' && judge[digits] <= '9') ++digits;
        // No digits at this place, as between the two signs of "&&", means that no input is named
        // here; the scan just moves on to the next sign.
        if (digits > at) {
          const size_t input = std::stoul(std::string(judge.substr(at, digits - at)));
          if (input >= inputs)
            Error(page, id,
                  fmt::format("judgeTypes \"{}\" 用了第 {} 个输入，stdValueParams 只有 {} "
                              "个（从 0 数）",
                              judge, input, inputs));
          used.insert(input);
        }
        // The next comparison starts after the next "&" or "!".
        const size_t join = judge.find_first_of("&!", digits);
        // Stepping one past the sign guarantees progress, so the loop ends. Without a further sign
        // the position jumps to the end of the text.
        at = join == std::string_view::npos ? judge.size() : join + 1;
      }
    }
    for (size_t i = 0; i < inputs; ++i)
      if (!used.contains(i))
        Error(
            page, id,
            fmt::format("stdValueParams 第{}项没有被 judgeTypes 用到（条件的右边是常数，如 0>=8）",
                        i + 1));
  }

  void CheckDialog(const std::string& page, const UniversData& row) {
    const int32_t id = row.getID();
    const List2View<int32_t> next = intArray2(&row, TxtGameWorldEvt::NextEvtsParam);
    for (size_t i = 0; i < next.size(); ++i) CheckSuccessor(next[i], page, id, i);
    // A row without the caption column counts as having no captions, which also lets the test at
    // the end recognise a dialog that leads nowhere.
    const size_t captions = row.HaveProperty(TxtGameWorldEvt::ChooseStr)
                                ? row.getStringArray(TxtGameWorldEvt::ChooseStr).size()
                                : 0;
    const List2View<int32_t> choices = intArray2(&row, TxtGameWorldEvt::ChooseEvtID);
    if (captions != choices.size())
      Error(page, id,
            fmt::format("chooseNames 有 {} 个选项，chooseEvtIDList 有 {} 组", captions,
                        choices.size()));
    for (size_t i = 0; i < choices.size(); ++i) {
      // An empty group is reported for itself, because the loop over its events would find nothing
      // to complain about.
      if (choices[i].empty()) Error(page, id, fmt::format("第{}个选项不引向任何事件", i + 1));
      for (const int32_t evt : choices[i])
        NeedEvent(evt, page, id, fmt::format("第{}个选项的", i + 1));
    }
    // Captions or successors are each enough to go on from a dialog; the error needs both to be
    // missing.
    if (captions == 0 && next.empty())
      Error(page, id, "既没有选项也没有 nextEvtsParam，故事会停在这里");
    for (const int32_t price : intArray(&row, TxtGameWorldEvt::PropertyPrice))
      NeedId(mPrices, price, page, id, "Prices 的奖励", "GoodsPrice");
  }

  void CheckSuccessor(std::span<const int32_t> entry, const std::string& page, int32_t id,
                      size_t index) {
    const std::string at = fmt::format("nextEvtsParam 第{}条 {}", index + 1, listText(entry));
    if (entry.empty()) {
      Error(page, id, at + " 是空的");
      return;
    }
    // Returns whether the length is one of those allowed and reports it when not. The cases rely
    // on a true result before they read the later numbers of the entry.
    const auto needLength = [&](std::initializer_list<size_t> lengths, const char* form) {
      for (const size_t n : lengths)
        if (entry.size() == n) return true;
      Error(page, id, at + " 的长度不对，应为 " + form);
      return false;
    };
    switch (entry[0]) {
      case -1:
        if (needLength({3}, "[-1|回合|事件]")) NeedEvent(entry[2], page, id, at + " 的");
        break;
      case -2:
        if (!needLength({3, 5}, "[-2|组|K] 或 [-2|组|0|回合|事件]")) break;
        // A group draw names a group and not an event, so it is checked by asking the registry for
        // members; a group without any is reported. Without a registry this test is left out.
        if (EventMgr* events = EventMgr::Ins();
            events && events->GetDialogGroupEvt(entry[1]).empty())
          Error(page, id, fmt::format("{} 的对话组 {} 里没有事件", at, entry[1]));
        if (entry.size() == 5) NeedEvent(entry[4], page, id, at + " 的");
        break;
      case -3:
        if (!needLength({4}, "[-3|1|放弃事件|回溯事件]")) break;
        NeedEvent(entry[2], page, id, at + " 的放弃");
        NeedEvent(entry[3], page, id, at + " 的回溯");
        break;
      default:
        // A negative number other than the three forms above is unknown. From 0 up the entry is a
        // list of events, and the first number is itself one of them.
        if (entry[0] < 0) {
          Error(page, id, fmt::format("{} 的形式 {} 不存在", at, entry[0]));
          break;
        }
        for (const int32_t evt : entry) NeedEvent(evt, page, id, at + " 的");
    }
  }

  // ---- worlds and their ends ----

  void CheckWorlds() {
    // Asked for separately because ForRows passes silently over a page without rows, and a run
    // without any tables would otherwise find no fault with the worlds.
    if (!ExcelTools::getPageData(ExcelPageName::WorldData, true))
      mErrors.push_back("没有 WorldData 页，或它没有行（资源里没有表格文件？）");
    ForRows(ExcelPageName::WorldData, [&](const std::string& page, const UniversData& row) {
      const int32_t id = row.getID();
      const std::string evtPage = stringOr(&row, "worldEvtName");
      if (!ExcelTools::getPageData(evtPage, true))
        Error(page, id, "worldEvtName 的页 \"" + evtPage + "\" 不存在或没有行");
      const std::span<const int32_t> starts = intArray(&row, "startEvts");
      if (starts.empty()) Error(page, id, "没有 startEvts");
      for (const int32_t evt : starts) NeedEvent(evt, page, id, "startEvts 的");
      // A missing column yields kNoId, which then goes through the same lookup as a written id, so
      // the death event is treated as required.
      const int32_t dead = intOr(&row, "deadEvt", kNoId);
      NeedEvent(dead, page, id, "deadEvt 的");
      std::vector<int32_t> roots(starts.begin(), starts.end());
      // The death event is a root of its own, because dying leads to it without any successor
      // entry naming it. Dialogs that follow only from a death are thus not reported as
      // unreachable.
      roots.push_back(dead);
      CheckReach(page, id, evtPage, roots);
    });
  }

  // The dialog events of a world's page that a round draw can show.
  std::vector<int32_t> Drawable(const std::string& evtPage) {
    std::vector<int32_t> drawable;
    ForRows(evtPage, [&](const std::string&, const UniversData& row) {
      // Having at least one appearance round is what makes a dialog drawable; which rounds they
      // are is not looked at.
      if (!intArray(&row, TxtGameWorldEvt::AppearRoundList).empty())
        drawable.push_back(row.getID());
    });
    return drawable;
  }

  // Walks every way the story can go from the roots: successors of all forms, choices,
  // condition branches, group members and round draws. An end is an event opening the end
  // screen reached from a dialog event with rewards.
  void CheckReach(const std::string& page, int32_t worldID, const std::string& evtPage,
                  const std::vector<int32_t>& roots) {
    EventMgr* events = EventMgr::Ins();
    if (!events) return;
    // Worked out once per world and passed to StoryNext for each event, since it depends on the
    // world's page alone.
    const std::vector<int32_t> drawable = Drawable(evtPage);
    Ids dialogs;
    ForRows(evtPage,
            [&](const std::string&, const UniversData& row) { dialogs.insert(row.getID()); });
    Ids seen;
    std::vector<int32_t> todo;
    const auto visit = [&](int32_t id) {
      // Ids without an event are dropped here, as NeedEvent reports them elsewhere, and GetEvt is
      // then called with known ids only. Marking an id when it is pushed lets it through once, so
      // loops in the story end.
      if (mEvents.contains(id) && seen.insert(id).second) todo.push_back(id);
    };
    for (const int32_t id : roots) visit(id);
    bool endReached = false;
    while (!todo.empty()) {
      const int32_t id = todo.back();
      todo.pop_back();
      const BaseEvent& evt = events->GetEvt(id);
      const bool rewards = dynamic_cast<const TxtGameWorldEvt*>(&evt) &&
                           !intArray(evt.mData, TxtGameWorldEvt::PropertyPrice).empty();
      for (const int32_t n : StoryNext(*events, evt, drawable)) {
        // Tested on the step and before the visit: an end window already seen from a dialog
        // without rewards still counts when a dialog with rewards leads to it.
        if (rewards && OpensEnd(n)) endReached = true;
        visit(n);
      }
    }
    if (!endReached)
      Error(page, worldID,
            "从开头与死亡事件出发到不了结局（打开 EndUI/EndUI 且当前对话有奖励的事件）");
    // Covers the world's own dialog page only; events of other classes that no way reaches are not
    // reported.
    for (const int32_t id : dialogs)
      if (!seen.contains(id))
        Error(evtPage, id, fmt::format("这个对话事件从世界 {} 的开头走不到", worldID));
  }

  // ---- marks read before they are set ----

  static bool IsHeroGoods(std::span<const int32_t> loc) {
    // These three kinds take four numbers, with the goods id third. The size is tested first, so a
    // malformed location is ignored here and callers can read loc[2].
    return loc.size() == 4 && (loc[0] == static_cast<int32_t>(V::HeroGoods) ||
                               loc[0] == static_cast<int32_t>(V::HeroEquip) ||
                               loc[0] == static_cast<int32_t>(V::HeroBuf));
  }

  // The run goods the operations of a row write (not a decrease).
  static void HeroGoodsWritten(const UniversData* row, std::string_view setColumn, Ids& out) {
    const List2View<int32_t> locations = intArray2(row, ValueTools::PropertyLocationParams);
    const std::span<const int32_t> setTypes = intArray(row, setColumn);
    // Set type 2 is the decrease and does not count as setting a mark. A location without a set
    // type of its own counts as a write, so a short list does not lead to a second error here.
    for (size_t i = 0; i < locations.size(); ++i)
      if (IsHeroGoods(locations[i]) && (i >= setTypes.size() || setTypes[i] != 2))
        out.insert(locations[i][2]);
  }

  // Marks (run goods) that a condition event or the cost of a shop goods reads, on the events
  // reached from a world's start, when no way from the start passes an event that sets them
  // first: a reward granting them, a parameter event writing them, the shop selling them or a
  // shop goods whose effect gives them. Goods the hero can carry in from the account (and what
  // their effects give) and goods gene bonuses give count as set from the start; the death event
  // can follow any event.
  void CheckMarksSetFirst() {
    EventMgr* events = EventMgr::Ins();
    if (!events) return;
    Ids carried;
    GoodsSystem& goods = GlobalData::Ins().GetGoodsSys();
    ForRows(Pages(ExcelPageName::Goods), [&](const std::string&, const UniversData& row) {
      const int32_t into = intOr(&row, "into", kNoId);
      // Goods whose "into" is 0, 1 or 2 are the ones taken as carried in; a row without the column
      // gets kNoId and is skipped.
      if (into < 0 || into > 2) return;
      carried.insert(row.getID());
      // What a carried goods gives through its effect can be had from the start as well, so those
      // run goods join the same set.
      if (const Goods* item = goods.FindStdGoods(row.getID()); item && item->mPropertyData)
        HeroGoodsWritten(item->mPropertyData, ValueTools::PropertySetType, carried);
    });
    ForRows(ExcelPageName::GenePro, [&](const std::string&, const UniversData& row) {
      HeroGoodsWritten(&row, "setType", carried);
    });
    ForRows(ExcelPageName::WorldData, [&](const std::string&, const UniversData& world) {
      CheckWorldMarks(world, *events, carried);
    });
  }

  void CheckWorldMarks(const UniversData& world, EventMgr& events, const Ids& carried) {
    const std::string evtPage = stringOr(&world, "worldEvtName");
    const std::vector<int32_t> drawable = Drawable(evtPage);
    GoodsSystem& goods = GlobalData::Ins().GetGoodsSys();
    Ids shopGoods, shopReads;
    // Goods of both the ordinary and the senior offer are put together, since the walk does not
    // know which of them a hero will see.
    for (const bool senior : {false, true})
      for (const Goods* offer : goods.GetWoldGoods(world.getID(), senior)) {
        shopGoods.insert(offer->mID);
        if (offer->mPropertyData)
          HeroGoodsWritten(offer->mPropertyData, ValueTools::PropertySetType, shopGoods);
        // A negative cost id means that there is nothing to pay. Otherwise the run goods the cost
        // names are read when buying, and so they have to be obtainable before the shop opens.
        if (const int32_t cost = intOr(offer->GetExcelData(), Goods::PropertyBuySpendID, kNoId);
            cost >= 0)
          if (const UniversData* row = rowInFile(ExcelFileName::GoodsBuy, cost)) {
            const List2View<int32_t> paid = intArray2(row, ValueTools::PropertyLocationParams);
            for (size_t i = 0; i < paid.size(); ++i)
              if (IsHeroGoods(paid[i])) shopReads.insert(paid[i][2]);
          }
      }
    // What each event writes and reads, and where the story goes from it.
    std::map<int32_t, Ids> writes, reads, in;
    // Filled during the walk and kept, so that the repeated passes below need not ask StoryNext
    // again.
    std::map<int32_t, std::vector<int32_t>> next;
    Ids seen;
    std::vector<int32_t> todo;
    const auto visit = [&](int32_t id) {
      if (mEvents.contains(id) && seen.insert(id).second) todo.push_back(id);
    };
    for (const int32_t id : intArray(&world, "startEvts")) visit(id);
    const int32_t dead = intOr(&world, "deadEvt", kNoId);
    visit(dead);
    while (!todo.empty()) {
      const int32_t id = todo.back();
      todo.pop_back();
      const BaseEvent& evt = events.GetEvt(id);
      const UniversData* row = evt.mData;
      next[id] = StoryNext(events, evt, drawable);
      if (dynamic_cast<const TxtGameWorldEvt*>(&evt)) {
        for (const int32_t price : intArray(row, TxtGameWorldEvt::PropertyPrice))
          if (const UniversData* reward = rowInFile(ExcelFileName::GoodsPrice, price))
            HeroGoodsWritten(reward, "setTypes", writes[id]);
      } else if (dynamic_cast<const ConditionEvt*>(&evt)) {
        const List2View<int32_t> inputs = intArray2(row, ConditionEvt::PropertyStdValueParam);
        for (size_t i = 0; i < inputs.size(); ++i)
          if (IsHeroGoods(inputs[i])) reads[id].insert(inputs[i][2]);
      } else if (dynamic_cast<const SetExParamEvt*>(&evt)) {
        const std::span<const int32_t> loc = intArray(row, ValueTools::PropertyLocationParams);
        // A parameter event has one location and one set type, which is 0 when the column is
        // missing and so counts as a write.
        if (IsHeroGoods(loc) && intOr(row, ValueTools::PropertySetType, 0) != 2)
          writes[id].insert(loc[2]);
      } else if (dynamic_cast<const ShowUIEvt*>(&evt) &&
                 stringOr(row, ShowUIEvt::WinName) == UINames::GetItem_UI) {
        // Opening the shop window stands for buying anything in it: the event may set whatever is
        // sold or given by an effect, and it reads whatever the costs ask for.
        writes[id] = shopGoods;
        reads[id] = shopReads;
      }
      for (const int32_t n : next[id]) visit(n);
    }
    // What may be set on some way to each event, until nothing changes.
    for (const int32_t id : intArray(&world, "startEvts")) in[id] = carried;
    bool changed = true;
    // Passes are repeated because a loop in the story can bring goods back to an event already
    // handled. The sets only grow and the goods are finite in number, so a pass without change is
    // reached.
    while (changed) {
      changed = false;
      Ids anywhere;
      for (const int32_t id : seen) {
        // A copy, since an event may lead to itself and in[n] would then be the very set being
        // read.
        Ids out = in[id];
        out.insert(writes[id].begin(), writes[id].end());
        anywhere.insert(out.begin(), out.end());
        for (const int32_t n : next[id])
          for (const int32_t g : out) changed = in[n].insert(g).second || changed;
      }
      // A hero can die after any event, so the death event receives what may be set anywhere in
      // the world, not just what comes along its own steps.
      if (seen.contains(dead))
        for (const int32_t g : anywhere) changed = in[dead].insert(g).second || changed;
    }
    for (const int32_t id : seen)
      for (const int32_t g : reads[id])
        if (!in[id].contains(g)) {
          // The name is looked up only for goods known to exist; for others the message shows "?".
          const Goods* item = mGoods.contains(g) ? goods.getStdGoodsByID(g) : nullptr;
          const UniversData* row = events.GetEvt(id).mData;
          Error(row ? std::string_view(row->GetpageName()) : std::string_view("Event"), id,
                fmt::format("读了局内物品 {}（{}），但从世界 {} 的开头没有一条路先给它（奖励、参数"
                            "事件、商店或带入的物品）",
                            g, item ? item->getName() : "?", world.getID()));
        }
  }

  bool OpensEnd(int32_t id) const {
    EventMgr* events = EventMgr::Ins();
    if (!events || !mEvents.contains(id)) return false;
    // Reached only for an id in mEvents, so a step to an absent event simply opens no end.
    const BaseEvent& evt = events->GetEvt(id);
    return dynamic_cast<const ShowUIEvt*>(&evt) &&
           stringOr(evt.mData, ShowUIEvt::WinName) == ShowUIEvt::EndWindow;
  }

  // ---- prices, costs, formulas, conditions, goods effects ----

  void CheckValuePages() {
    ForRows(Pages(ExcelFileName::GoodsPrice), [&](const std::string& page, const UniversData& row) {
      CheckOperations(row, page, "setTypes");
    });
    ForRows(Pages(ExcelFileName::GoodsBuy), [&](const std::string& page, const UniversData& row) {
      // Costs have no column of set types, hence the empty name, which makes CheckOperations leave
      // those tests out.
      CheckOperations(row, page, {});
    });
    ForRows(Pages(ExcelFileName::Calculate), [&](const std::string& page, const UniversData& row) {
      // A formula has sources but no location to write to, so the pairing done by CheckOperations
      // does not apply and each source is checked by itself.
      const List2View<int32_t> sources = intArray2(&row, ValueTools::PropertyValueParams);
      for (size_t i = 0; i < sources.size(); ++i)
        CheckLocation(sources[i], page, row.getID(), fmt::format("valueParams 第{}项", i + 1));
    });
    ForRows(ExcelPageName::AutoCalculate, [&](const std::string& page, const UniversData& row) {
      // Each row writes the result of one formula to one location, so both the location and the
      // formula id are needed.
      CheckLocation(intArray(&row, ValueTools::PropertyLocationParams), page, row.getID(),
                    "locationParams");
      NeedId(mFormulas, intOr(&row, "calculateID", kNoId), page, row.getID(), "calculateID 的公式",
             "Calculate");
    });
    ForRows(ExcelPageName::GoodsCondition, [&](const std::string& page, const UniversData& row) {
      const List2View<int32_t> params = intArray2(&row, "conditionParams");
      const List2View<int32_t> mins = intArray2(&row, "minValueParams");
      for (size_t i = 0; i < params.size(); ++i)
        CheckLocation(params[i], page, row.getID(), fmt::format("conditionParams 第{}项", i + 1));
      // Minimum values are given as sources like the parameters, not as bare numbers, and so go
      // through the same check.
      for (size_t i = 0; i < mins.size(); ++i)
        CheckLocation(mins[i], page, row.getID(), fmt::format("minValueParams 第{}项", i + 1));
    });
  }

  // ---- goods ----

  void CheckGoods() {
    // Collects the pages that goods really use for their effects. These are known from the goods
    // rows alone, and the set has each page checked once although many goods share it.
    std::set<std::string> effectPages;
    ForRows(Pages(ExcelPageName::Goods), [&](const std::string& page, const UniversData& row) {
      const int32_t id = row.getID();
      const std::string effects = stringOr(&row, Goods::PropertyPage);
      const int32_t effect = intOr(&row, Goods::PropertyID, kNoId);
      if (!effects.empty() && effect != kNoId) {
        // The page is looked for before the id, so an unknown page and an unknown id on a known
        // page end in the same message.
        const UniversData* target = ExcelTools::getPageData(effects, true)
                                        ? ExcelTools::getUDataByID(effects, effect)
                                        : nullptr;
        if (!target)
          Error(page, id, fmt::format("propertyPage/propertyID {} {} 不存在", effects, effect));
        else
          effectPages.insert(effects);
      }
      for (const int32_t condition : intArray(&row, Goods::PropertyActiveConditions))
        NeedId(mConditions, condition, page, id, "activeConditions 的条件", "GoodsCondition");
      // Any negative id counts as "no cost" here, and the same holds for the two prices below.
      if (const int32_t cost = intOr(&row, Goods::PropertyBuySpendID, kNoId); cost >= 0)
        NeedId(mCosts, cost, page, id, "buySpendID 的花费", "GoodsBuy");
      for (const std::string_view column : {Goods::PropertyBuyPrice, Goods::PropertySellPrice})
        if (const int32_t price = intOr(&row, column, kNoId); price >= 0)
          NeedId(mPrices, price, page, id, std::string(column) + " 的奖励", "GoodsPrice");
    });
    for (const std::string& page : effectPages)
      ForRows(page, [&](const std::string& p, const UniversData& row) {
        CheckOperations(row, p, "setType");
      });
  }

  // ---- heroes, genes, gift codes, achievements ----

  void CheckHeroesAndGenes() {
    ForRows(ExcelPageName::HeroParam, [&](const std::string& page, const UniversData& row) {
      const int32_t id = row.getID();
      // An absent gene is allowed, but a written id has to exist; unlike the cost below, other
      // negative numbers are not taken as "none".
      if (const int32_t gene = intOr(&row, HeroData::PropertyNpcDNAID, kNoId); gene != kNoId)
        NeedId(mGenes, gene, page, id, "npcDNAID 的基因", "gene");
      if (const int32_t cost = intOr(&row, HeroData::PropertyBuySpendID, kNoId); cost >= 0)
        NeedId(mCosts, cost, page, id, "buySpendID 的花费", "GoodsBuy");
    });
    ForRows(ExcelPageName::Gene, [&](const std::string& page, const UniversData& row) {
      const int32_t id = row.getID();
      // A gene and its goods share one id, so the gene's own id is looked up among the goods.
      NeedId(mGoods, id, page, id, "基因物品", "GeneGoods");
      if (const int32_t next = intOr(&row, "nextAchieveID", kNoId); next != kNoId)
        NeedId(mGenes, next, page, id, "nextAchieveID 的基因", "gene");
    });
    ForRows(Pages(ExcelPageName::Goods), [&](const std::string& page, const UniversData& row) {
      // Goods on this page must point at a gene bonus, so a missing propertyID is reported here,
      // though CheckGoods lets goods without an effect pass.
      if (page == "GeneGoods")
        NeedId(mGenePros, intOr(&row, Goods::PropertyID, kNoId), page, row.getID(),
               "propertyID 的基因加成", "genepro");
    });
    ForRows(ExcelPageName::GenePro, [&](const std::string& page, const UniversData& row) {
      CheckOperations(row, page, "setType");
    });
  }

  void CheckGiftCodesAndAchievements() {
    ForRows(ExcelPageName::Exch, [&](const std::string& page, const UniversData& row) {
      // The reward is required: a code without the column yields kNoId and goes through the lookup
      // like a written id.
      NeedId(mPrices, intOr(&row, "price", kNoId), page, row.getID(), "price 的奖励", "GoodsPrice");
    });
    ForRows(ExcelPageName::AccConfig, [&](const std::string& page, const UniversData& row) {
      const int32_t id = row.getID();
      NeedId(mAchievementRewards, intOr(&row, "achID", kNoId), page, id, "achID 的成就奖励",
             "Achiveprice");
      // The last achievement of a chain has no successor and the goods are optional too, so both
      // are looked up only when written, unlike the reward above.
      if (const int32_t next = intOr(&row, "accID", kNoId); next != kNoId)
        NeedId(mAchievements, next, page, id, "accID 的下一个成就", "AccConfig");
      if (const int32_t goods = intOr(&row, "goodsID", kNoId); goods != kNoId)
        NeedId(mGoods, goods, page, id, "goodsID 的物品", "Goods");
    });
    ForRows(ExcelPageName::Achiveprice, [&](const std::string& page, const UniversData& row) {
      CheckOperations(row, page, "setTypes");
    });
  }

  // Messages in the order the checks ran; Run hands the list over at its end.
  std::vector<std::string> mErrors;
  // The ids that exist, one set per kind. CollectIds fills them once and the checks afterwards
  // only read them.
  Ids mEvents, mPrices, mCosts, mGoods, mConditions, mGenes, mGenePros, mAchievements,
      mAchievementRewards, mHeroes, mFormulas;
};

}  // namespace

// Builds a new Checker for each call, so no ids or messages carry over from an earlier one. An
// empty list means that no check found anything.
std::vector<std::string> CheckTables() {
  return Checker().Run();
}

}  // namespace tl
