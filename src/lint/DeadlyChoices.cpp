/*
 * Searches a page of dialogs for choices that cost the hero life because he lacks certain goods,
 * and words each finding. FindDeadlyChoices hands the event ids behind each choice to a Finder,
 * which follows condition events down the branch taken by a hero without the goods and records the
 * life losses it meets. DeadlyChoiceText then weighs a loss against the life seen in played runs.
 * No event is run: the search reads table rows and evaluates comparisons, so tables and event
 * registry must be loaded first.
 */
#include "lint/DeadlyChoices.h"

#include <algorithm>
#include <set>
#include <span>

#include <fmt/format.h>

#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsPrice.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "data/RowCells.h"
#include "rules/BaseCompare.h"
#include "rules/CompareCombine.h"
#include "rules/CompareF.h"
#include "rules/ConditionEvt.h"
#include "rules/EventMgr.h"
#include "rules/SetExParamEvt.h"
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
using V = StdValueTypeEnum;

// Condition events followed from one choice, at most.
constexpr int kMaxDepth = 8;

// Accepts only locations of four numbers ending in 0 whose first names one of three hero goods
// kinds. The third number is the goods id, which BranchWithout collects; the second is not looked
// at.
bool isHeroGoodsCount(std::span<const int32_t> loc) {
  return loc.size() == 4 && loc[3] == 0 &&
         (loc[0] == static_cast<int32_t>(V::HeroGoods) ||
          loc[0] == static_cast<int32_t>(V::HeroEquip) ||
          loc[0] == static_cast<int32_t>(V::HeroBuf));
}

// The life one operation takes: 0 for none, kDeath for a life set to 0 or below.
int32_t lifeLoss(std::span<const int32_t> loc, std::span<const int32_t> source, int32_t setType) {
  if (loc.size() != 3 || loc[0] != static_cast<int32_t>(V::HeroExInt) ||
      loc[2] != HeroData::LifeID || source.size() != 2 ||
      source[0] != static_cast<int32_t>(V::DirectInt))
    return 0;
  // Type 0 sets the life, 1 adds to it and 2 subtracts. So a value of -3 costs 3 under type 1 and
  // nothing under type 2, while 0 is death under type 0 and costs nothing under the others.
  const int32_t v = source[1];
  if (setType == 0) return v <= 0 ? DeadlyChoice::kDeath : 0;
  if (setType == 1) return v < 0 ? -v : 0;
  if (setType == 2) return v > 0 ? v : 0;
  return 0;
}

// The inputs a condition's comparison reads.
std::set<size_t> inputsOf(const BaseCompare& compare) {
  std::set<size_t> used;
  if (const auto* one = dynamic_cast<const CompareF*>(&compare))
    used.insert(static_cast<size_t>(one->mJudgeSourceValueIdx));
  else if (const auto* all = dynamic_cast<const CompareCombine*>(&compare))
    for (const CompareF& part : all->mCompareList)
      used.insert(static_cast<size_t>(part.mJudgeSourceValueIdx));
  return used;
}

// Walks the events behind a choice. It keeps a reference to the event registry, which must outlive
// it; goods and path travel by value, so sibling branches don't see each other's.
class Finder {
 public:
  Finder(EventMgr& events, int32_t deadEvt) : mEvents(events), mDeadEvt(deadEvt) {}

  // goods holds the ids whose absence decided the branches so far, path the conditions passed on
  // the way. The walk goes on after a hit, so one choice can add several entries to found.
  void Follow(std::span<const int32_t> ids, std::set<int32_t> goods, std::vector<int32_t> path,
              int depth, DeadlyChoice& choice, std::vector<DeadlyChoice>& found) {
    for (const int32_t id : ids) {
      const auto it = mEvents.mTotalEvtDic.find(id);
      if (it == mEvents.mTotalEvtDic.end()) continue;
      const BaseEvent& evt = *it->second;
      const UniversData* row = evt.mData;
      int32_t loss = 0;
      if (const auto* condition = dynamic_cast<const ConditionEvt*>(&evt)) {
        // Also ends the recursion when conditions lead back to each other.
        if (depth >= kMaxDepth) continue;
        // A copy, because BranchWithout adds to it even when it then finds no branch; the later
        // events of this list must not inherit those goods.
        std::set<int32_t> read = goods;
        const std::optional<size_t> branch = BranchWithout(*condition, read);
        if (!branch) continue;  // not decided by the lack of goods alone
        std::vector<int32_t> on = path;
        on.push_back(id);
        // An index equal to the number of comparisons means that none held, so the default list is
        // followed.
        if (*branch == condition->mCompareArray.size())
          Follow(intArray(row, ConditionEvt::PropertyDefaultEvtList), read, on, depth + 1, choice,
                 found);
        else
          Follow(intArray2(row, ConditionEvt::PropertyBingleEvtList)[*branch], read, on, depth + 1,
                 choice, found);
        continue;
      }
      if (dynamic_cast<const SetExParamEvt*>(&evt)) {
        // A row without a set type gives -1, which lifeLoss counts as no loss.
        loss = lifeLoss(intArray(row, ValueTools::PropertyLocationParams),
                        intArray(row, ValueTools::PropertyValueParams),
                        intOr(row, ValueTools::PropertySetType, -1));
      } else if (dynamic_cast<const TxtGameWorldEvt*>(&evt)) {
        if (id == mDeadEvt) loss = DeadlyChoice::kDeath;
        for (const int32_t price : intArray(row, TxtGameWorldEvt::PropertyPrice)) {
          if (price == GoodsPrice::DeadAchieveID) loss = DeadlyChoice::kDeath;
          // Death can't get worse, so the remaining prices are not read.
          if (loss == DeadlyChoice::kDeath) break;
          if (const UniversData* reward = rowcells::rowInFile(ExcelFileName::GoodsPrice, price)) {
            const List2View<int32_t> locs = intArray2(reward, ValueTools::PropertyLocationParams);
            const List2View<int32_t> sources = intArray2(reward, ValueTools::PropertyValueParams);
            const std::span<const int32_t> types = intArray(reward, "setTypes");
            // The three arrays run in parallel, and entries beyond the shortest are ignored.
            for (size_t i = 0; i < locs.size() && i < sources.size() && i < types.size(); ++i) {
              const int32_t l = lifeLoss(locs[i], sources[i], types[i]);
              // kDeath is a marker, not an amount, so it replaces the sum: losses of 2 and 3 make
              // 5, but 2 and a death make kDeath.
              if (l == DeadlyChoice::kDeath || loss == DeadlyChoice::kDeath)
                loss = DeadlyChoice::kDeath;
              else
                loss += l;
            }
          }
        }
      }
      // With no goods collected the loss doesn't depend on what the hero holds, so it is not
      // reported.
      if (loss == 0 || goods.empty()) continue;
      DeadlyChoice hit = choice;
      GoodsSystem& system = GlobalData::Ins().GetGoodsSys();
      for (const int32_t g : goods) {
        const Goods* item = system.getStdGoodsByID(g);
        hit.mGoods.emplace_back(g, item ? item->getName() : "?");
      }
      hit.mPath = path;
      // The path ends with the event that takes the life: conditions 10 and 11 before event 20
      // give 10, 11, 20.
      hit.mPath.push_back(id);
      hit.mLoss = loss;
      found.push_back(std::move(hit));
    }
  }

 private:
  // The branch taken by a hero holding none of the goods the condition reads (the size of the
  // conditions for the default), the goods added to read; none when other inputs decide.
  static std::optional<size_t> BranchWithout(const ConditionEvt& condition,
                                             std::set<int32_t>& read) {
    const List2View<int32_t> inputs =
        intArray2(condition.mData, ConditionEvt::PropertyStdValueParam);
    // Zero for each input means holding none of the goods. That reading only fits goods counts, so
    // the loop turns down other inputs before comparing.
    const std::vector<float> none(inputs.size(), 0.0f);
    bool anyGoods = false;
    for (size_t i = 0; i < condition.mCompareArray.size(); ++i) {
      for (const size_t input : inputsOf(*condition.mCompareArray[i])) {
        if (input >= inputs.size() || !isHeroGoodsCount(inputs[input])) return std::nullopt;
        read.insert(inputs[input][2]);
        anyGoods = true;
      }
      // The first comparison that holds wins. With "count at least 1" followed by "count equals
      // 0", the first fails on zero and the answer is 1. If no goods were read up to here, their
      // lack decided nothing.
      if (condition.mCompareArray[i]->DoCompare(none, nullptr))
        return anyGoods ? std::optional(i) : std::nullopt;
    }
    if (!anyGoods) return std::nullopt;
    return condition.mCompareArray.size();
  }

  EventMgr& mEvents;
  int32_t mDeadEvt;
};

}  // namespace

std::vector<DeadlyChoice> FindDeadlyChoices(const std::string& page, int32_t deadEvt) {
  std::vector<DeadlyChoice> found;
  EventMgr* events = EventMgr::Ins();
  const ExcelTools::Page* rows = ExcelTools::getPageData(page, true);
  if (!events || !rows) return found;
  Finder finder(*events, deadEvt);
  for (const UniversData& row : *rows) {
    if (!row.HaveProperty(TxtGameWorldEvt::ChooseStr)) continue;
    const StringListView captions = row.getStringArray(TxtGameWorldEvt::ChooseStr);
    const List2View<int32_t> choices = intArray2(&row, TxtGameWorldEvt::ChooseEvtID);
    // A choice needs both a caption and an event list; surplus entries on either side are skipped.
    for (size_t i = 0; i < choices.size() && i < captions.size(); ++i) {
      DeadlyChoice choice;
      choice.mPage = page;
      choice.mDialog = row.getID();
      choice.mCaption = std::string(captions[i]);
      finder.Follow(choices[i], {}, {}, 0, choice, found);
    }
  }
  return found;
}

std::string DeadlyChoiceText(const DeadlyChoice& choice,
                             const std::map<int32_t, int32_t>& lifeAtChoice) {
  std::optional<int32_t> life;
  std::string seen;
  if (const auto it = lifeAtChoice.find(choice.mDialog); it != lifeAtChoice.end()) {
    life = it->second;
    seen = fmt::format("跑局里到这个选择时生命最多 {}", *life);
  } else if (!lifeAtChoice.empty()) {
    // No run reached this dialog, so the highest life at any recorded choice stands in: 7 and 12
    // give 12.
    for (const auto& [evt, l] : lifeAtChoice) life = std::max(life.value_or(l), l);
    seen = fmt::format("没有跑局到这个选择；跑局里任何选择时生命最多 {}", *life);
  }
  const bool death = choice.mLoss == DeadlyChoice::kDeath;
  // An empty text means nothing to report, which RunLint checks for. A loss of 5 against a life of
  // 8 is survivable and gives none, against 5 it is reported; without any recorded life only
  // certain death is.
  if (!death && (!life || choice.mLoss < *life)) return {};
  std::string goods, path;
  for (const auto& [id, name] : choice.mGoods)
    goods += fmt::format("{}{}（{}）", goods.empty() ? "" : "、", id, name);
  for (const int32_t id : choice.mPath) path += fmt::format("{}{}", path.empty() ? "" : " → ", id);
  return fmt::format(
      "{} id {} 的选项「{}」：没有 {} 的英雄经 {}{}", choice.mPage, choice.mDialog, choice.mCaption,
      goods, path, death ? " 死去" : fmt::format(" 失去 {} 点生命而死（{}）", choice.mLoss, seen));
}

}  // namespace tl
