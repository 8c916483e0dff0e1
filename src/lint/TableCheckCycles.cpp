// The rings of the content that would run forever at play time: formulas that read themselves
// through other formulas, parameters whose connections lead back to them, and automatic
// formulas whose write fires a broadcast that starts them again.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/RowCells.h"
#include "lint/TableCheck.h"
#include "rules/AutoCalculate.h"
#include "rules/ValueTools.h"
#include "rules/ValueTypes.h"
#include "tables/ContentTables.h"
#include "tables/CustomParam.h"
#include "tables/ExcelTools.h"

namespace tl {

namespace {

using rowcells::intArray;
using rowcells::intArray2;
using rowcells::intOr;
using rowcells::kNoId;
using V = StdValueTypeEnum;
using Graph = std::map<int32_t, std::vector<int32_t>>;
using Ring = std::vector<int32_t>;

// Every ring the depth-first walk closes, each once, turned to start at its smallest id, in the
// order of those ids.
std::set<Ring> ringsOf(const Graph& next) {
  std::set<Ring> rings;
  std::map<int32_t, int> state;  // absent: not seen, 1: on the path, 2: done
  std::vector<int32_t> path;
  const auto walk = [&](auto& self, int32_t id) -> void {
    state[id] = 1;
    path.push_back(id);
    if (const auto it = next.find(id); it != next.end()) {
      for (const int32_t to : it->second) {
        const int seen = state.contains(to) ? state[to] : 0;
        if (seen == 0) {
          self(self, to);
        } else if (seen == 1) {
          Ring ring(std::find(path.begin(), path.end(), to), path.end());
          std::rotate(ring.begin(), std::min_element(ring.begin(), ring.end()), ring.end());
          rings.insert(std::move(ring));
        }
      }
    }
    path.pop_back();
    state[id] = 2;
  };
  for (const auto& [id, to] : next)
    if (!state.contains(id)) walk(walk, id);
  return rings;
}

std::string ringText(const Ring& ring) {
  std::string text;
  for (const int32_t id : ring) text += fmt::format("{} → ", id);
  return text + std::to_string(ring.front());
}

const std::vector<std::string>& pagesOf(std::string_view file) {
  static const std::vector<std::string> kNoPages;
  const auto it = ExcelTools::mExcelFilePageDic.find(file);
  return it == ExcelTools::mExcelFilePageDic.end() ? kNoPages : it->second;
}

template <class Each>
void forRows(std::span<const std::string> pages, Each each) {
  for (const std::string& page : pages)
    if (const ExcelTools::Page* rows = ExcelTools::getPageData(page, true))
      for (const UniversData& row : *rows) each(page, row);
}

class Rings {
 public:
  std::vector<std::string> Run() {
    Formulas();
    ReadParams();
    Connections();
    AutoFormulas();
    return std::move(mErrors);
  }

 private:
  void Report(const std::map<int32_t, std::string>& pageOf, const std::set<Ring>& rings,
              std::string_view what) {
    for (const Ring& ring : rings)
      mErrors.push_back(fmt::format("{} id {}：{}：{}", pageOf.at(ring.front()), ring.front(), what,
                                    ringText(ring)));
  }

  // A formula reads another through a source of kind Calculate.
  void Formulas() {
    Graph reads;
    std::map<int32_t, std::string> pageOf;
    forRows(pagesOf(ExcelFileName::Calculate),
            [&](const std::string& page, const UniversData& row) {
              const int32_t id = row.getID();
              pageOf.try_emplace(id, page);
              std::vector<int32_t>& to = reads[id];
              const List2View<int32_t> sources = intArray2(&row, ValueTools::PropertyValueParams);
              for (size_t i = 0; i < sources.size(); ++i)
                if (sources[i].size() >= 2 && sources[i][0] == static_cast<int32_t>(V::Calculate))
                  to.push_back(sources[i][1]);
            });
    Report(pageOf, ringsOf(reads), "公式循环引用（求值时这一项按 0 计）");
  }

  void ReadParams() {
    const std::string pages[] = {std::string(ExcelPageName::GlobalCustomParam),
                                 std::string(ExcelPageName::HeroCustomParam)};
    forRows(pages, [&](const std::string& page, const UniversData& row) {
      const int32_t id = row.getID();
      if (mParamPage.contains(id)) return;
      mParamPage.emplace(id, page);
      if (const int32_t to = intOr(&row, CustomParam::PropertyConneceID, kNoId); to >= 0)
        mConnected[id] = to;
      const std::span<const int32_t> sent = intArray(&row, CustomParam::PropertyBroadcastID);
      mBroadcasts[id].assign(sent.begin(), sent.end());
    });
  }

  // A change of a parameter is handed on to its connected parameter before its own store
  // changes.
  void Connections() {
    Graph next;
    for (const auto& [from, to] : mConnected) next[from].push_back(to);
    Report(mParamPage, ringsOf(next), "关联参数（conneceID）成环");
  }

  // An automatic formula writes a parameter; the parameter and every parameter its connections
  // reach send their broadcasts; the automatic formulas listening to one of them run next.
  void AutoFormulas() {
    std::map<int32_t, std::vector<int32_t>> listeners;  // broadcast → automatic formulas
    std::map<int32_t, int32_t> writes;                  // automatic formula → parameter
    std::map<int32_t, std::string> pageOf;
    const std::string pages[] = {std::string(ExcelPageName::AutoCalculate)};
    forRows(pages, [&](const std::string& page, const UniversData& row) {
      const int32_t id = row.getID();
      pageOf.try_emplace(id, page);
      for (const int32_t broadcast : intArray(&row, AutoCalculate::Broadcasts))
        listeners[broadcast].push_back(id);
      const std::span<const int32_t> at = intArray(&row, AutoCalculate::LocationParams);
      if (at.empty()) return;
      switch (static_cast<V>(at[0])) {
        case V::GlobalExParamInt:
        case V::GlobalExParamFloat:
          if (at.size() >= 2) writes[id] = at[1];
          break;
        case V::HeroExInt:
        case V::HeroExFloat:
          if (at.size() >= 3) writes[id] = at[2];
          break;
        default:
          break;
      }
    });
    Graph next;
    for (const auto& [id, param] : writes) {
      std::set<int32_t> changed;
      for (int32_t p = param; p >= 0 && changed.insert(p).second;) {
        const auto it = mConnected.find(p);
        p = it == mConnected.end() ? kNoId : it->second;
      }
      std::set<int32_t> started;
      for (const int32_t p : changed)
        if (const auto sent = mBroadcasts.find(p); sent != mBroadcasts.end())
          for (const int32_t broadcast : sent->second)
            if (const auto heard = listeners.find(broadcast); heard != listeners.end())
              started.insert(heard->second.begin(), heard->second.end());
      next[id].assign(started.begin(), started.end());
    }
    Report(pageOf, ringsOf(next), "自动公式写入的参数又触发自动公式，成环");
  }

  std::map<int32_t, std::string> mParamPage;
  std::map<int32_t, int32_t> mConnected;
  std::map<int32_t, std::vector<int32_t>> mBroadcasts;
  std::vector<std::string> mErrors;
};

}  // namespace

std::vector<std::string> CheckRings() {
  return Rings().Run();
}

}  // namespace tl
