/*
 * Walks the events a world can reach and writes them as DOT text. WorldGraphDot finds the world's
 * row and hands it to a GraphWriter, whose Write puts the start and death events on a stack and
 * pops ids until none are left. Describing an event appends its node and edges to one output
 * string, and an edge to a known event also puts its target on the stack, so the graph is
 * discovered while it is drawn. The nodes for the round pool and the groups are written when
 * something first points at them. The tables and the event registry have to be loaded before.
 */
#include "lint/EventGraph.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "data/RowCells.h"
#include "rules/ConditionEvt.h"
#include "rules/EventMgr.h"
#include "rules/SetExParamEvt.h"
#include "rules/ShowUIEvt.h"
#include "rules/TxtGameWorldEvt.h"
#include "rules/ValueTools.h"
#include "tables/ContentTables.h"
#include "tables/ExcelTools.h"

namespace tl {

namespace {

using rowcells::intArray;
using rowcells::intArray2;
using rowcells::intOr;
using rowcells::listText;
using rowcells::stringOr;

// Characters of a dialog's text in its node.
constexpr size_t kShortText = 14;

// The first characters of a UTF-8 text, with "…" when it was longer.
std::string shortText(std::string_view text) {
  // Steps by the length that each lead byte announces, so no character is cut in half: a text of
  // twenty three-byte characters stops at byte 42 and gets the "…".
  size_t at = 0;
  size_t chars = 0;
  while (at < text.size() && chars < kShortText) {
    const auto c = static_cast<unsigned char>(text[at]);
    at += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++chars;
  }
  // A text that ends inside a character would leave the position past the end, where substr
  // throws.
  at = std::min(at, text.size());
  return std::string(text.substr(0, at)) + (at < text.size() ? "…" : "");
}

// A DOT string: quotes, backslashes and line breaks written out.
std::string dotText(std::string_view text) {
  // The result carries its own surrounding quotes, so callers put it into a label as it is: a"b
  // comes back as "a\"b".
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\')
      out += '\\', out += c;
    else if (c == '\n' || c == '\r')
      out += "\\n";
    else
      out += c;
  }
  return out + "\"";
}

class GraphWriter {
 public:
  GraphWriter(const UniversData& world, EventMgr& events) : mWorld(world), mEvents(events) {}

  std::string Write() {
    const std::string page = stringOr(&mWorld, "worldEvtName");
    // The pool's members are gathered before the walk because a dialog described during it may ask
    // for the pool node. Rows without appearance rounds cannot be drawn and stay out.
    if (const ExcelTools::Page* rows = ExcelTools::getPageData(page, true))
      for (const UniversData& row : *rows) {
        const std::span<const int32_t> rounds = intArray(&row, TxtGameWorldEvt::AppearRoundList);
        if (!rounds.empty()) mPool.emplace_back(row.getID(), listText(rounds));
      }
    for (const int32_t id : intArray(&mWorld, "startEvts")) Visit(id);
    const int32_t dead = intOr(&mWorld, "deadEvt", -1);
    // A death event that the registry does not hold gets no death node at all, rather than an edge
    // to a red one.
    if (mEvents.mTotalEvtDic.contains(dead)) {
      mOut += "  death [shape=octagon, label=\"生命 ≤ 0\"];\n";
      Edge("death", Node(dead), "死亡");
      Visit(dead);
    }
    // Describe pushes further ids while this loop runs. It still ends on a story with cycles,
    // because mSeen lets an id onto the stack once.
    while (!mTodo.empty()) {
      const int32_t id = mTodo.back();
      mTodo.pop_back();
      Describe(id);
    }
    // The head is built last but stands first in the text. Start ids without an event are left out
    // here, just as Visit drops them.
    std::string head =
        fmt::format("digraph world_{} {{\n  label={};\n  node [shape=box];\n", mWorld.getID(),
                    dotText(fmt::format("世界 {}（{}）", mWorld.getID(), page)));
    head += "  start [shape=circle, label=\"开始\"];\n";
    for (const int32_t id : intArray(&mWorld, "startEvts"))
      if (mEvents.mTotalEvtDic.contains(id)) head += fmt::format("  start -> {};\n", Node(id));
    return head + mOut + "}\n";
  }

 private:
  static std::string Node(int32_t id) { return fmt::format("e{}", id); }

  void Visit(int32_t id) {
    // The registry is asked first, so an unknown id is never queued and the at() in Describe
    // cannot throw.
    if (mEvents.mTotalEvtDic.contains(id) && mSeen.insert(id).second) mTodo.push_back(id);
  }

  void Edge(const std::string& from, const std::string& to, const std::string& label) {
    mOut += fmt::format("  {} -> {} [label={}];\n", from, to, dotText(label));
  }

  // An edge to an event, which is then described too; an id without an event is a red node.
  void EdgeTo(const std::string& from, int32_t id, const std::string& label) {
    // mMissing keeps the red node to one line however many edges lead to the same absent id.
    if (!mEvents.mTotalEvtDic.contains(id) && mMissing.insert(id).second)
      mOut += fmt::format("  {} [color=red, label={}];\n", Node(id),
                          dotText(fmt::format("{}（不存在）", id)));
    Edge(from, Node(id), label);
    Visit(id);
  }

  void Describe(int32_t id) {
    const BaseEvent& evt = *mEvents.mTotalEvtDic.at(id);
    const UniversData* row = evt.mData;
    const std::string me = Node(id);
    if (dynamic_cast<const TxtGameWorldEvt*>(&evt)) {
      mOut += fmt::format(
          "  {} [label={}];\n", me,
          dotText(fmt::format("{}\n{}", id, shortText(stringOr(row, TxtGameWorldEvt::Dialog)))));
      DialogEdges(*row, me);
    } else if (dynamic_cast<const ConditionEvt*>(&evt)) {
      const StringListView judges = row->HaveProperty(ConditionEvt::PropertyJudgeTypes)
                                        ? row->getStringArray(ConditionEvt::PropertyJudgeTypes)
                                        : StringListView();
      const List2View<int32_t> inputs = intArray2(row, ConditionEvt::PropertyStdValueParam);
      std::string text = fmt::format("{} 条件", id);
      for (size_t i = 0; i < inputs.size(); ++i)
        text += fmt::format("\n输入{} {}", i, listText(inputs[i]));
      mOut += fmt::format("  {} [shape=diamond, label={}];\n", me, dotText(text));
      const List2View<int32_t> branches = intArray2(row, ConditionEvt::PropertyBingleEvtList);
      // Branch i belongs to condition i of judgeTypes; a branch beyond the last condition is
      // labelled "?".
      for (size_t i = 0; i < branches.size(); ++i)
        for (const int32_t next : branches[i])
          EdgeTo(me, next, fmt::format("{} 真", i < judges.size() ? std::string(judges[i]) : "?"));
      for (const int32_t next : intArray(row, ConditionEvt::PropertyDefaultEvtList))
        EdgeTo(me, next, "都不成立");
    } else if (dynamic_cast<const SetExParamEvt*>(&evt)) {
      // The set type picks one of three operators by index. Clamping keeps the index inside the
      // array, so a 7 in the table prints as "-=".
      mOut += fmt::format(
          "  {} [shape=note, label={}];\n", me,
          dotText(fmt::format("{} 参数\n{} {} {}", id,
                              listText(intArray(row, ValueTools::PropertyLocationParams)),
                              std::array<const char*, 3>{"=", "+=", "-="}[static_cast<size_t>(
                                  std::clamp(intOr(row, ValueTools::PropertySetType, 0), 0, 2))],
                              listText(intArray(row, ValueTools::PropertyValueParams)))));
    } else if (dynamic_cast<const ShowUIEvt*>(&evt)) {
      mOut +=
          fmt::format("  {} [shape=component, label={}];\n", me,
                      dotText(fmt::format("{} 窗口\n{}", id, stringOr(row, ShowUIEvt::WinName))));
    } else {
      // Events of other classes show their page name; here the row may be null, and the name is
      // then empty.
      mOut += fmt::format("  {} [shape=ellipse, label={}];\n", me,
                          dotText(fmt::format("{}\n{}", id, row ? row->GetpageName() : "")));
    }
  }

  void DialogEdges(const UniversData& row, const std::string& me) {
    const List2View<int32_t> entries = intArray2(&row, TxtGameWorldEvt::NextEvtsParam);
    // The first number of an entry tells its form: 0 or more is a plain list of event ids, a
    // negative one is a special form with fixed lengths. An entry whose length does not fit its
    // form draws nothing.
    for (size_t i = 0; i < entries.size(); ++i) {
      const std::span<const int32_t> e = entries[i];
      if (e.empty()) continue;
      if (e[0] >= 0) {
        for (const int32_t id : e) EdgeTo(me, id, "事件表");
      } else if (e[0] == -1 && e.size() == 3) {
        // [-1|8|120] gives an edge "回合 ≥ 8" to event 120 and an edge "回合 < 8" to the pool.
        EdgeTo(me, e[2], fmt::format("回合 ≥ {}", e[1]));
        Edge(me, Pool(), fmt::format("回合 < {}：回合抽取", e[1]));
      } else if (e[0] == -2 && (e.size() == 3 || e.size() == 5)) {
        // [-2|4|0|10|200] gives an edge to group 4 and, from round 10, one to event 200. Its third
        // number is 0, so no edge goes to the pool.
        Edge(me, Group(e[1]),
             e[2] == 0 ? fmt::format("抽组 {}", e[1]) : fmt::format("回合抽取限组 {}", e[1]));
        if (e[2] != 0) Edge(me, Pool(), "回合抽取");
        if (e.size() == 5) EdgeTo(me, e[4], fmt::format("回合 ≥ {}", e[3]));
      } else if (e[0] == -3 && e.size() == 4) {
        EdgeTo(me, e[2], "死亡（无回溯基因、放弃回溯）");
        EdgeTo(me, e[3], "时光回溯");
      }
    }
    const List2View<int32_t> choices = intArray2(&row, TxtGameWorldEvt::ChooseEvtID);
    const StringListView captions = row.HaveProperty(TxtGameWorldEvt::ChooseStr)
                                        ? row.getStringArray(TxtGameWorldEvt::ChooseStr)
                                        : StringListView();
    for (size_t i = 0; i < choices.size(); ++i)
      for (const int32_t id : choices[i])
        EdgeTo(me, id,
               fmt::format("选「{}」", i < captions.size() ? std::string(captions[i]) : "?"));
  }

  // The world's round pool: every event drawable at some round, with its rounds.
  std::string Pool() {
    // The flag makes the node and its member edges appear once, while every caller gets the name
    // to point at.
    if (!mPoolDrawn) {
      mPoolDrawn = true;
      mOut += "  pool [shape=folder, label=\"回合池\"];\n";
      for (const auto& [id, rounds] : mPool) EdgeTo("pool", id, "回合 " + rounds);
    }
    return "pool";
  }

  std::string Group(int32_t group) {
    // A minus sign is not allowed in an unquoted DOT name, so group -5 becomes "g5n" and stays
    // distinct from group 5, "g5".
    const std::string name =
        fmt::format("g{}", group < 0 ? -group : group) + (group < 0 ? "n" : "");
    if (mGroups.insert(group).second) {
      mOut += fmt::format("  {} [shape=folder, label={}];\n", name,
                          dotText(fmt::format("组 {}", group)));
      for (const TxtGameWorldEvt* member : mEvents.GetDialogGroupEvt(group))
        EdgeTo(name, member->GetID(), "抽到");
    }
    return name;
  }

  const UniversData& mWorld;
  EventMgr& mEvents;
  std::vector<std::pair<int32_t, std::string>> mPool;
  bool mPoolDrawn = false;
  std::set<int32_t> mGroups;
  std::set<int32_t> mSeen;
  std::set<int32_t> mMissing;
  std::vector<int32_t> mTodo;
  std::string mOut;
};

}  // namespace

std::string WorldGraphDot(int32_t world, std::string& error) {
  EventMgr* events = EventMgr::Ins();
  const UniversData* row = nullptr;
  // The search does not stop at the first hit, so of two rows with the same id the later one is
  // drawn.
  if (const ExcelTools::Page* rows = ExcelTools::getPageData(ExcelPageName::WorldData, true))
    for (const UniversData& r : *rows)
      if (r.getID() == world) row = &r;
  if (!events || !row) {
    error = fmt::format("--graph {}: the WorldData page has no such world", world);
    return {};
  }
  return GraphWriter(*row, *events).Write();
}

}  // namespace tl
