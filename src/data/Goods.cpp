/*
 * Carries a goods item from its table row to its end: the row's fields are read first, references
 * to conditions, costs and rewards are resolved afterwards, and then the counters drive everything
 * else. A counter change that leaves an item held or levelled rechecks its activation. Using an
 * item spends a use, sets its rounds and applies the property row's values; when the rounds reach
 * 0, those values are undone and the item leaves the current hero. The number of applications
 * still in force ties the two sides together, so undoing stays balanced with applying.
 */
#include "data/Goods.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>

#include <fmt/format.h>

#include "data/GlobalData.h"
#include "data/GoodsBuy.h"
#include "data/GoodsCondition.h"
#include "data/GoodsPrice.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "data/RowCells.h"
#include "rules/ValueTools.h"
#include "tables/ContentTables.h"
#include "tables/ExcelTools.h"
#include "tables/UniversData.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

using rowcells::element;
using rowcells::intOr;
using rowcells::stringOr;

// Shared sentinel of remaining uses and rounds. Arithmetic on those counters tests for it first,
// since -1 + 3 would turn an unlimited item into one with 2 left.
constexpr int8_t kUnlimited = -1;

int8_t wrap(int32_t value) {
  return static_cast<int8_t>(value);
}

std::string text(std::string_view view) {
  return std::string(view);
}

// The "nickname" of a custom parameter's row in one definition page; "" when there is none.
std::string nickname(std::string_view page, int32_t id) {
  return stringOr(ExcelTools::getUDataByID(page, id), "nickname");
}

}  // namespace

// ---- set-up ------------------------------------------------------------------------------------

void Goods::relink(const UniversData& data) {
  // Only the pointer is kept, and later calls read columns through it, so the row must outlive the
  // item.
  mData = &data;
  mID = data.getID();
  mName = stringOr(&data, "name");
  mDescribe = stringOr(&data, "describe");
  mType = GetRowInt("type", 0);
  mIcon = stringOr(&data, PropertyIcon);
  mPrefab = stringOr(&data, "prefab");
  // Cleared before the lookup, so an early return or a failure leaves no property row from an
  // earlier link.
  mPropertyData = nullptr;
  try {
    const std::string page = stringOr(&data, PropertyPage);
    const int32_t propertyID = GetRowInt(PropertyID, -1);
    // An item without a page or with a negative id simply has no effect, which is not logged. Id 0
    // still counts as a row to look up.
    if (page.empty() || propertyID < 0) return;
    mPropertyData = ExcelTools::getUDataByID(page, propertyID);
    if (!mPropertyData) {
      throw MissingKeyError(fmt::format("无属性行! 表页:{} id:{}", page, propertyID));
    }
  } catch (const std::exception& e) {
    BaseDebug::printError(fmt::format("Goods.init id:{} === {}", mID, e.what()));
  }
}

void Goods::init(const UniversData& data) {
  relink(data);
  mADNum = 0;
  mRestUseNum = kUnlimited;
  mRestRoundNum = kUnlimited;
  mLevel = -1;
  mNum = 0;
  CanBuy = true;
  // Must follow both relink, which finds the property row, and the defaults above, because a row
  // without "maxUseNum" keeps the value already in mRestUseNum.
  ResetUseAndRounds();
}

void Goods::initAfter(GoodsSystem& system) {
  // Emptied first so that a second call does not list the conditions twice.
  mActiveConditions.clear();
  for (const int32_t id : rowcells::intArray(mData, PropertyActiveConditions)) {
    if (GoodsCondition* condition = system.getConditionByID(id)) {
      mActiveConditions.push_back(condition);
    } else {
      BaseDebug::printError(
          fmt::format("Goods.initAfter 无对应条件! 物品id:{} 条件id:{}", mID, id));
    }
  }
  mBuySpend = system.getGoodsBuyByID(GetRowInt(PropertyBuySpendID, -1));
  mBuyPrice = system.getGoodsPriceByID(GetRowInt(PropertyBuyPrice, -1));
  mSellPrice = system.getGoodsPriceByID(GetRowInt(PropertySellPrice, -1));
}

void Goods::Clear() {
  // Level 0 is already active, unlike the -1 that init sets, so a cleared item does not wait for
  // its conditions again.
  mLevel = 0;
  mNum = 0;
  ResetUseAndRounds();
}

void Goods::ResetUseAndRounds() {
  if (!mPropertyData) return;
  mRestUseNum = wrap(intOr(mPropertyData, PropertyMaxUseNum, mRestUseNum));
  // 0 means that no round is running yet, and DoUse counts up from it. Left at -1, the item would
  // count as unlimited and a "liveRound" of 3 would never be added.
  if (mPropertyData->HaveInt(PropertyLiveRound)) mRestRoundNum = 0;
}

int32_t Goods::GetRowInt(std::string_view name, int32_t fallback) const {
  return intOr(mData, name, fallback);
}

// ---- counters ----------------------------------------------------------------------------------

void Goods::setNum(int32_t num) {
  // Compared after wrapping, as the stored value is wrapped too: 300 is held as 44, so a second
  // setNum(300) stops here.
  if (wrap(num) == mNum) return;
  mNum = wrap(num);
  if (mNum > 0) RefreshGoodsActive();
}

void Goods::addNum(int32_t num) {
  if (num == 0) return;
  mNum = wrap(mNum + num);
  if (mNum > 0) RefreshGoodsActive();
}

void Goods::SetLevel(int32_t level) {
  mLevel = wrap(level);
  if (mLevel >= 0) RefreshGoodsActive();
}

void Goods::AddLevel(int32_t level) {
  mLevel = wrap(mLevel + level);
  if (mLevel >= 0) RefreshGoodsActive();
}

void Goods::SetRestUseNum(int32_t num) {
  mRestUseNum = wrap(num);
}

void Goods::AddRestUseNum(int32_t num) {
  // An unlimited item stays unlimited, whatever is added or taken.
  if (mRestUseNum != kUnlimited) mRestUseNum = wrap(mRestUseNum + num);
}

void Goods::SetRestRoundNum(int32_t num) {
  // Also stops a nested call: while EndEffect runs below, the counter is already 0, so setting it
  // to 0 again returns here.
  if (wrap(num) == mRestRoundNum) return;
  mRestRoundNum = wrap(num);
  if (mRestRoundNum != 0) return;
  EndEffect();
  // Last: the hero's list may hold the only reference to this item.
  RemoveFromCurHeroBufs();
}

// With 2 rounds left, adding -1 gives 1 and true; adding -1 again gives 0, ends the effect and
// returns false. An unlimited item passes both branches unchanged and returns true. After false
// the item may be destroyed, so a caller without its own reference must not touch it.
bool Goods::AddRestRoundNum(int32_t add) {
  if (add == 0) return true;
  if (add > 0) {
    if (mRestRoundNum == kUnlimited) return true;
    mRestRoundNum = wrap(mRestRoundNum + add);
  } else if (mRestRoundNum > 0) {
    // Clamped at 0 because 1 round and an add of -2 would otherwise give -1, which means
    // unlimited.
    mRestRoundNum = wrap(std::max(0, mRestRoundNum + add));
  }
  if (mRestRoundNum != 0) return true;
  EndEffect();
  // Last: the hero's list may hold the only reference to this item.
  RemoveFromCurHeroBufs();
  return false;
}

// ---- activation --------------------------------------------------------------------------------

bool Goods::judgeCondition(const std::vector<GoodsCondition*>& conditions) {
  // An empty list yields true, so an item without conditions becomes active at its first refresh.
  return std::all_of(conditions.begin(), conditions.end(),
                     [](const GoodsCondition* c) { return c->judgeCondition(); });
}

void Goods::RefreshGoodsActive() {
  if (canActive()) DoActive();
}

bool Goods::canActive() const {
  return mLevel < 0 && judgeCondition(mActiveConditions);
}

void Goods::DoActive() {
  // SetLevel calls RefreshGoodsActive again, but the level is no longer negative by then, so
  // canActive refuses and the recursion ends.
  SetLevel(0);
}

bool Goods::enoughBuy() const {
  return !mBuySpend || mBuySpend->EnoughBuy();
}

// ---- effects -----------------------------------------------------------------------------------

int32_t Goods::LiveRound() const {
  return intOr(mPropertyData, PropertyLiveRound, 0);
}

// Every call adds one application: an item used twice has a count of 2, and EndEffect then undoes
// the row twice.
void Goods::ApplyEffect() {
  if (!mPropertyData) return;
  ValueTools::SetValues(*mPropertyData, false, nullptr);
  ++mAppliedEffects;
}

void Goods::EndEffect() {
  // Counted down before each undo: an undo whose broadcast ends the item again finds it done.
  while (mPropertyData && mAppliedEffects > 0) {
    --mAppliedEffects;
    ValueTools::SetValues(*mPropertyData, true, nullptr);
  }
}

// The use is spent even where the result is false for want of a property row or a non-zero
// "liveRound"; false only tells the caller to apply nothing.
bool Goods::SpendUse() {
  if (mRestUseNum == 0) return false;
  if (mRestUseNum > 0) --mRestUseNum;
  return mPropertyData && LiveRound() != 0;
}

void Goods::DoUse() {
  if (!SpendUse()) return;
  const int32_t liveRound = LiveRound();
  // A positive "liveRound" extends what is left: 2 rounds and a "liveRound" of 3 give 5, and the
  // effect is applied once more on top.
  if (liveRound > 0) {
    if (mRestRoundNum != kUnlimited) mRestRoundNum = wrap(mRestRoundNum + liveRound);
    // A negative "liveRound" lasts without limit. Only the first use gets in here and adds the
    // item to the hero; later ones just apply the effect again.
    AddToCurHero();
  } else if (mRestRoundNum != kUnlimited) {
    mRestRoundNum = kUnlimited;
    AddToCurHero();
  }
  ApplyEffect();
}

void Goods::DoUseDan() {
  if (!SpendUse()) return;
  const int32_t liveRound = LiveRound();
  if (liveRound > 0) {
    if (mRestRoundNum != kUnlimited) mRestRoundNum = wrap(mRestRoundNum + liveRound);
  } else {
    mRestRoundNum = kUnlimited;
  }
  ApplyEffect();
}

void Goods::DoNoHave() {
  EndEffect();
}

void Goods::AddToCurHero() {
  HeroData* hero = GlobalData::Ins().GetCurHero();
  // Yields null for an item not owned by a shared_ptr, where shared_from_this would throw; such an
  // item is not added to the hero.
  std::shared_ptr<Goods> self = weak_from_this().lock();
  if (hero && self) hero->AutoAdd(std::move(self));
}

void Goods::RemoveFromCurHeroBufs() {
  if (HeroData* hero = GlobalData::Ins().GetCurHero()) hero->RemoveBuf(this);
}

// ---- trade -------------------------------------------------------------------------------------

Goods::BuyResult Goods::DoBuy(bool needSpend) {
  // Paid before anything is given: the count and the reward would come free otherwise.
  if (needSpend && mBuySpend && mBuySpend->DoBuy()) return BuyResult::NotEnough;
  AddBought();
  if (mBuyPrice) mBuyPrice->DoPrice();
  return BuyResult::Done;
}

Goods::BuyResult Goods::DoBuyInGame(bool needSpend) {
  // The returned optional holds a text only on failure, so a true result means that nothing was
  // charged.
  if (needSpend && mBuySpend && mBuySpend->DoBuyInGame()) return BuyResult::NotEnough;
  AddBought();
  return BuyResult::Done;
}

void Goods::AddBought() {
  // With 127 held, one purchase wraps to -128 and skips activation; the next one starts again at
  // 1.
  mNum = mNum < 0 ? 1 : wrap(mNum + 1);
  if (mNum > 0) RefreshGoodsActive();
}

void Goods::doSell() {
  if (mNum <= 0) return;
  --mNum;
  if (mNum > 0) RefreshGoodsActive();
  if (mSellPrice) mSellPrice->DoPrice();
}

// ---- display -----------------------------------------------------------------------------------

bool Goods::IsAchieve() const {
  const int32_t world = GetRowInt(PropertyWorldType, 0);
  return world >= 1000 && world <= 1999;
}

int32_t Goods::GetBgIconNumber() const {
  const std::string cell = stringOr(mData, "bgicon");
  int32_t number = 0;
  const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), number);
  // The whole cell must be a number: "3" gives 3, while "3a" stops early and gives 0, as does a
  // value too large for int32_t.
  return error == std::errc() && end == cell.data() + cell.size() ? number : 0;
}

std::string Goods::GetQualityName() const {
  static constexpr std::array<std::string_view, 5> names = {"普通", "稀有", "罕见", "史诗", "传奇"};
  const int32_t number = GetBgIconNumber();
  return number >= 1 && number <= 5 ? text(names[number - 1]) : std::string();
}

std::string Goods::GetItemBGPath() const {
  const int32_t number = GetBgIconNumber();
  return number >= 1 && number <= 7 ? fmt::format("Goods/bg/{}", number) : std::string("Goods/bg/");
}

std::vector<std::string> Goods::GetGoodeProperty() const {
  std::vector<std::string> lines;
  const List2View<int32_t> locations =
      rowcells::intArray2(mPropertyData, ValueTools::PropertyLocationParams);
  const List2View<int32_t> sources =
      rowcells::intArray2(mPropertyData, ValueTools::PropertyValueParams);
  const std::span<const int32_t> setTypes =
      rowcells::intArray(mPropertyData, ValueTools::PropertySetType);
  // The three lists are parallel, one operation per index; entries beyond the shortest list are
  // left out.
  const size_t count = std::min({locations.size(), sources.size(), setTypes.size()});
  for (size_t i = 0; i < count; ++i) {
    const std::span<const int32_t> location = locations[i];
    std::string name;
    // The id's place depends on the kind: second element for global kinds, third for a hero
    // parameter. Other kinds get an empty name.
    switch (static_cast<StdValueTypeEnum>(element(location, 0))) {
      case StdValueTypeEnum::GlobalExParamInt:
        name = nickname(ExcelPageName::GlobalCustomParam, element(location, 1));
        break;
      case StdValueTypeEnum::GlobalGoods:
        if (const Goods* goods =
                GlobalData::Ins().GetGoodsSys().GetSaveGoods(element(location, 1))) {
          name = goods->getDescribe();
        }
        break;
      case StdValueTypeEnum::HeroExInt:
        name = nickname(ExcelPageName::HeroCustomParam, element(location, 2));
        break;
      default:
        break;
    }
    const auto setType = static_cast<SetValueTypeEnum>(setTypes[i]);
    // The amount is the source's second element as written in the table, not a live value: Add
    // with 5 ends the line in "+5".
    lines.push_back(fmt::format("{}{}{}", name, GetStringfu(setType), element(sources[i], 1)));
  }
  return lines;
}

std::string_view Goods::GetStringfu(SetValueTypeEnum setType) {
  switch (setType) {
    case SetValueTypeEnum::Set:
      return "变为";
    case SetValueTypeEnum::Add:
      return "+";
    case SetValueTypeEnum::Dec:
      return "-";
  }
  // Reached when a table cell, cast to the enum unchecked, holds none of the three values.
  return "";
}

const SaveFieldTable<Goods>& Goods::saveFields() {
  // Holds just the id and the counters; relink restores the row fields and initAfter the
  // references.
  static const SaveFieldTable<Goods> table(
      "Goods", {field("mID", &Goods::mID), field("mADNum", &Goods::mADNum),
                field("mRestUseNum", &Goods::mRestUseNum),
                field("mRestRoundNum", &Goods::mRestRoundNum), field("mLevel", &Goods::mLevel),
                field("mNum", &Goods::mNum), field("CanBuy", &Goods::CanBuy)});
  return table;
}

}  // namespace tl
