/*
 * Keeps one hero's numeric parameters, gene states and run items in step with the content tables.
 * Parameters live in four stores, split by int or float and by saved or per-run, and a parameter
 * needs a slot in one of them before it can be read or set. A new hero fills the stores from its
 * row and then goes through InitAfterLoad; a loaded hero needs only InitAfterLoad, which finds the
 * row again and fills what the save lacks. Changes made through SetExParamI and SetExParamF reach
 * connected parameters and are broadcast, while several methods here write the stores directly and
 * do neither.
 */
#include "data/HeroData.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "data/RowCells.h"
#include "rules/ValueTools.h"
#include "tables/ContentTables.h"
#include "tables/ExcelTools.h"
#include "util/BaseDebug.h"
#include "util/Errors.h"
#include "util/MyTools.h"

namespace tl {

namespace {

constexpr std::string_view kGenePage = ExcelPageName::Gene;
constexpr std::string_view kGeneProPage = ExcelPageName::GenePro;
constexpr std::string_view kNextGene = "nextAchieveID";
constexpr std::string_view kGeneProperty = "propertyID";
constexpr std::string_view kSpecialType = "specialType";
constexpr std::string_view kADNum = "ADNum";
constexpr int32_t kBufType = 1;

// The number in the row's column of that name (an int or float column); none for other kinds.
std::optional<float> numberCell(const UniversData& row, std::string_view name) {
  // The column is looked up by kind as well as name, so a column of another kind gives no number
  // instead of being read wrongly.
  const PageSchema& schema = row.schema();
  if (schema.find(IO_PARAM_TYPE::Int, name) >= 0) return float(row.GetInt(name));
  if (schema.find(IO_PARAM_TYPE::Float, name) >= 0) return row.getFloat(name);
  return std::nullopt;
}

// The first hero definition of that name, or nullptr.
const CustomParam* heroParamNamed(std::string_view name) {
  for (const auto& [id, param] : GlobalData::Ins().GetHeroCustomParamDic()) {
    if (param.mName == name) return &param;
  }
  return nullptr;
}

// The goods row of a gene, or nullptr (reported by the goods system).
const UniversData* geneGoodsRow(int32_t geneID) {
  const Goods* goods = GlobalData::Ins().GetGoodsSys().getStdGoodsByID(geneID);
  return goods ? goods->GetExcelData() : nullptr;
}

// A gene is free when its goods item has no purchase cost and needs no adverts.
bool isFreeGene(int32_t geneID) {
  const UniversData* row = geneGoodsRow(geneID);
  // The fallbacks -1 and 0 mean no cost and no adverts, so a row without these cells counts as
  // free. A gene without a goods row does not.
  return row && rowcells::intOr(row, HeroData::PropertyBuySpendID, -1) < 0 &&
         rowcells::intOr(row, kADNum, 0) == 0;
}

Goods* firstOf(const std::vector<std::shared_ptr<Goods>>& list, int32_t id) {
  for (const std::shared_ptr<Goods>& goods : list) {
    if (goods && goods->mID == id) return goods.get();
  }
  return nullptr;
}

void addOnce(std::vector<std::shared_ptr<Goods>>& list, std::shared_ptr<Goods> goods) {
  // Compares pointers, not ids: the same object is not added twice, but two objects with one id
  // can both be listed, and firstOf then finds the earlier one.
  if (!goods || std::find(list.begin(), list.end(), goods) != list.end()) return;
  list.push_back(std::move(goods));
}

}  // namespace

HeroData::HeroData() = default;
HeroData::~HeroData() = default;
HeroData::HeroData(HeroData&&) noexcept = default;
HeroData& HeroData::operator=(HeroData&&) noexcept = default;

HeroData::HeroData(const UniversData& data)
    : mID(data.getID()), mUnLock(data.getBool(PropertyLock)), mData(&data) {
  // The stores are filled from the row passed in before InitAfterLoad runs. The gene list is still
  // empty there, so the new hero's genes take their free state.
  InitPropertyDic();
  InitAfterLoad();
}

// ---- stores ----------------------------------------------------------------------------------

void HeroData::InitPropertyDic() {
  mSaveParamIDic.clear();
  mSaveParamFDic.clear();
  mParamIDic.clear();
  mParamFDic.clear();
  mDNAGoodsList.clear();
  FillStores();
}

void HeroData::FillStores() {
  const PageSchema& schema = mData->schema();
  GlobalData& global = GlobalData::Ins();
  // Column order matters: each value is set as its column is met, so a parameter computed from
  // others must come after them.
  for (int column = 0; column < schema.columnCount(); ++column) {
    const CustomParam* param = heroParamNamed(schema.name(column));
    if (!param) continue;
    // The connected parameter gets its slot before this column's value is set, because reading or
    // setting one without a slot throws. try_emplace leaves an existing value alone.
    if (param->mConnectPropertyID >= 0) {
      if (const CustomParam* connected = global.GetCustomParam(param->mConnectPropertyID)) {
        if (connected->mType == kIntParamType) {
          (connected->mSave ? mSaveParamIDic : mParamIDic).try_emplace(connected->mID, 0);
        } else if (connected->mType == kFloatParamType) {
          (connected->mSave ? mSaveParamFDic : mParamFDic).try_emplace(connected->mID, 0.f);
        }
      }
    }
    const std::optional<float> start = numberCell(*mData, param->mName);
    if (!start) {
      BaseDebug::printError(
          fmt::format("HeroData.InitPropertyDic 属性列不是数值! 英雄:{} 列:{}", mID, param->mName));
      continue;
    }
    if (param->mType == kIntParamType) {
      auto& store = param->mSave ? mSaveParamIDic : mParamIDic;
      // The slot starts at 0 because SetExParamI reads the old value first. A start value of 0
      // therefore changes nothing and sends no broadcast.
      const bool added = store.try_emplace(param->mID, 0).second;
      // A saved parameter that already has a slot keeps its value. A per-run one goes on and takes
      // the start value even if its slot existed.
      if (param->mSave && !added) continue;
      // With a life base of 80 and a body base of 4, life becomes 80 + 5 * 4 = 100. It is stored
      // directly, without a broadcast, and GetExParamI throws if either base has no slot yet.
      if (!param->mSave && param->mID == LifeID) {
        // Life is derived from the base values, which the content places before it.
        store[LifeID] = GetExParamI(LifeBaseID) + 5 * GetExParamI(BodyBaseID);
      } else {
        SetExParamI(param->mID, static_cast<int32_t>(*start), SetValueTypeEnum::Set);
      }
    } else if (param->mType == kFloatParamType) {
      auto& store = param->mSave ? mSaveParamFDic : mParamFDic;
      const bool added = store.try_emplace(param->mID, 0.f).second;
      if (param->mSave && !added) continue;
      SetExParamF(param->mID, *start, SetValueTypeEnum::Set);
    }
  }
}

void HeroData::InitAfterLoad() {
  // The row pointer is not among the saved fields, so it is looked up again by id. Everything
  // below depends on it, hence the exception when the row is gone.
  mData = ExcelTools::getUDataByID(ExcelPageName::HeroParam, mID);
  if (!mData) throw MissingKeyError(fmt::format("HeroData.InitAfterLoad 无对应英雄! id:{}", mID));
  // A loaded hero rebuilds its per-run stores, and a saved parameter the tables gained since the
  // save was written gets its slot and start value (saved values are kept): reading it must not
  // fail for a player whose save is older than the content.
  if (mParamIDic.empty() && mParamFDic.empty()) FillStores();

  const int32_t buyID = mData->GetInt(PropertyBuySpendID);
  // Other negative ids also end as nullptr, since getGoodsBuyByID returns that for them without
  // logging.
  mHeroBuy = buyID == -1 ? nullptr : GlobalData::Ins().GetGoodsSys().getGoodsBuyByID(buyID);

  // Genes that left the hero's chain in the tables are dropped; new ones join with their free
  // state. The chain is rebuilt in its own order with the saved states, so a save that holds the
  // genes in another order (an older save stored them by id) comes back in chain order.
  OrderedMap<int32_t, bool> chain;
  ScanGenes(chain);
  for (auto& [geneID, unlocked] : chain) {
    // For a chain 5, 7, 9 and saved states {7: true, 5: true}, the result is 5 true, 7 true, and 9
    // with its free state.
    if (const auto saved = mDNAGoodsList.find(geneID); saved != mDNAGoodsList.end()) {
      unlocked = saved->second;
    }
  }
  mDNAGoodsList = std::move(chain);
}

// Collects the chain starting at the hero's first gene, each with its free state as the initial
// value. Genes already in the map are left as they are.
void HeroData::ScanGenes(OrderedMap<int32_t, bool>& genes) const {
  const ExcelTools::Page* page = ExcelTools::getPageData(kGenePage, true);
  if (!page) return;
  std::map<int32_t, int32_t> nextOf;
  for (const UniversData& row : *page) nextOf.try_emplace(row.getID(), row.GetInt(kNextGene));
  const int32_t first = mData->GetInt(PropertyNpcDNAID);
  // A chain is recognised when its genes follow each other in page order.
  for (const UniversData& row : *page) {
    const int32_t id = row.getID();
    if (genes.contains(id)) continue;
    // A row joins when a gene collected so far names it as its successor. The page is walked once:
    // with links 5 to 7 to 9, page order 5, 7, 9 finds all three, but 5, 9, 7 finds only 5 and 7,
    // since 9 is passed before 7 is known.
    const bool follows = std::any_of(genes.begin(), genes.end(), [&](const auto& gene) {
      const auto next = nextOf.find(gene.first);
      return next != nextOf.end() && next->second == id;
    });
    if (id == first || follows) genes.emplace(id, isFreeGene(id));
  }
}

// ---- parameters ------------------------------------------------------------------------------

int32_t HeroData::GetExParamI(int32_t id) {
  // The saved store is searched first, and SetExParamI picks its target in the same order, so
  // reads and writes meet in the same slot.
  if (const auto it = mSaveParamIDic.find(id); it != mSaveParamIDic.end()) return it->second;
  if (const auto it = mParamIDic.find(id); it != mParamIDic.end()) return it->second;
  throw MissingKeyError(fmt::format("HeroData.GetExParamI 无对应属性! id:{}", id));
}

float HeroData::GetExParamF(int32_t id) {
  if (const auto it = mSaveParamFDic.find(id); it != mSaveParamFDic.end()) return it->second;
  if (const auto it = mParamFDic.find(id); it != mParamFDic.end()) return it->second;
  throw MissingKeyError(fmt::format("HeroData.GetExParamF 无对应属性! id:{}", id));
}

void HeroData::SetExParamI(int32_t id, int32_t value, SetValueTypeEnum setType) {
  const int32_t old = GetExParamI(id);
  const int32_t now = ValueTools::Compute(setType, old, value);
  // Stopping on an unchanged value keeps a set without effect from reaching connected parameters
  // or listeners.
  if (now == old) return;
  // The connected parameter receives the operation, not the result: for an Add of 5 to 20 it is
  // given 5 and Add, not 25.
  GlobalData::JudgeSetConnectParam(id, value, setType, this);
  if (const auto it = mSaveParamIDic.find(id); it != mSaveParamIDic.end()) {
    it->second = now;
  } else {
    mParamIDic[id] = now;
  }
  // Must be a named local so that it lives through the broadcast below; a temporary would end at
  // its own semicolon.
  const GlobalData::ConnectChainBreak fresh;
  GlobalData::Ins().BroadcastWhenHeroCustomParamChange(id, now);
}

void HeroData::SetExParamF(int32_t id, float value, SetValueTypeEnum setType) {
  const float old = GetExParamF(id);
  const float now = ValueTools::Compute(setType, old, value);
  // Floats are compared through floatEquals rather than ==, so a difference it treats as equal is
  // neither stored nor broadcast.
  if (MyTools::floatEquals(now, old)) return;
  GlobalData::JudgeSetConnectParamF(id, value, setType, this);
  if (const auto it = mSaveParamFDic.find(id); it != mSaveParamFDic.end()) {
    it->second = now;
  } else {
    mParamFDic[id] = now;
  }
  const GlobalData::ConnectChainBreak fresh;
  GlobalData::Ins().BroadcastWhenHeroCustomParamChange(id, now);
}

// Returns the per-run values to the numbers in the hero's row, or 0 where there is no definition
// or numeric column. The slots stay, so later reads do not throw. Values are written directly, so
// nothing is broadcast, and the saved stores are untouched.
void HeroData::ClearAllTempParam() {
  const GlobalData& global = GlobalData::Ins();
  const auto startValue = [&](int32_t id) {
    const CustomParam* param = global.GetHeroCustomParam(id);
    const std::optional<float> start = param ? numberCell(*mData, param->mName) : std::nullopt;
    return start.value_or(0.f);
  };
  for (auto& [id, value] : mParamIDic) value = static_cast<int32_t>(startValue(id));
  for (auto& [id, value] : mParamFDic) value = startValue(id);
}

// ---- goods of the run ------------------------------------------------------------------------

Goods* HeroData::GetGoods(int32_t id) {
  return firstOf(mGoodsList, id);
}

Goods* HeroData::GetEquip(int32_t id) {
  return firstOf(mEquipList, id);
}

Goods* HeroData::GetBuf(int32_t id) {
  return firstOf(mBufList, id);
}

void HeroData::AddGoods(std::shared_ptr<Goods> goods) {
  addOnce(mGoodsList, std::move(goods));
}

void HeroData::AddEquip(std::shared_ptr<Goods> goods) {
  addOnce(mEquipList, std::move(goods));
}

void HeroData::AddBuf(std::shared_ptr<Goods> goods) {
  addOnce(mBufList, std::move(goods));
}

// Stacks by id, unlike AddGoods, which compares objects. When the id is held, its count rises by
// one whatever count the passed item has, and the passed item is not kept.
void HeroData::AddGoodsLong(std::shared_ptr<Goods> goods) {
  if (!goods) return;
  if (Goods* held = GetGoods(goods->mID)) {
    held->addNum(1);  // refreshes the active state when the count is positive
    return;
  }
  mGoodsList.push_back(std::move(goods));
}

void HeroData::AutoAdd(std::shared_ptr<Goods> goods) {
  if (!goods) return;
  // Only buffs are told apart by type; anything else goes to the goods list, so equipment has to
  // come in through AddEquip or InitEquip.
  if (goods->getType() == kBufType) {
    AddBuf(std::move(goods));
  } else {
    AddGoods(std::move(goods));
  }
}

void HeroData::RemoveBuf(const Goods* goods) {
  const auto it =
      std::find_if(mBufList.begin(), mBufList.end(),
                   [&](const std::shared_ptr<Goods>& held) { return held.get() == goods; });
  if (it == mBufList.end()) return;
  // Held here: the list may hold the only reference to the buff.
  const std::shared_ptr<Goods> removed = *it;
  // Erased before EndEffect, so whatever the ending effect triggers already sees the list without
  // this buff.
  mBufList.erase(it);
  removed->EndEffect();
}

void HeroData::SpendRound(int32_t roundNum) {
  if (roundNum == 0) return;
  size_t i = 0;
  while (i < mBufList.size()) {
    // Held here: a buff that runs out leaves the list while it is being counted down.
    const std::shared_ptr<Goods> buf = mBufList[i];
    buf->AddRestRoundNum(-roundNum);
    // Advances only if the slot still holds the same buff. With A, B, C and B running out at index
    // 1, C slides into index 1 and i stays, so C is counted down too. The size is read again on
    // each pass because the list may shrink.
    if (i < mBufList.size() && mBufList[i] == buf) ++i;
  }
}

void HeroData::InitEquip(std::vector<std::shared_ptr<Goods>> equipList) {
  mEquipList = std::move(equipList);
}

void HeroData::Clear() {
  // Taken out first: undoing an effect may reach these lists again.
  std::vector<std::shared_ptr<Goods>> left;
  for (auto* list : {&mGoodsList, &mEquipList, &mBufList}) {
    std::move(list->begin(), list->end(), std::back_inserter(left));
    list->clear();
  }
  // Effects end in the order goods, equipment, buffs, with all three lists already empty.
  for (const std::shared_ptr<Goods>& goods : left) goods->EndEffect();
}

// ---- genes -----------------------------------------------------------------------------------

void HeroData::DNAUnLock(const Goods& good) {
  const UniversData* goodsRow = good.GetExcelData();
  const int32_t propertyID = goodsRow ? goodsRow->GetInt(kGeneProperty) : -1;
  const UniversData* row = ExcelTools::getUDataByID(kGeneProPage, propertyID);
  if (!row) {
    throw MissingKeyError(fmt::format("HeroData.DNAUnLock 无对应基因属性! id:{}", propertyID));
  }
  const List2View<int32_t> locations = row->getIntArray2(ValueTools::PropertyLocationParams);
  const List2View<int32_t> values = row->getIntArray2(ValueTools::PropertyValueParams);
  const std::span<const int32_t> setTypes = row->getIntArray(ValueTools::PropertySetType);
  for (size_t i = 0; i < setTypes.size(); ++i) {
    // The minimum lengths follow from the cells read below: index 2 of the location is the
    // parameter id, and index 1 of the value is the amount.
    if (i >= locations.size() || i >= values.size() || locations[i].size() < 3 ||
        values[i].size() < 2) {
      throw MissingKeyError(
          fmt::format("HeroData.DNAUnLock 基因属性不完整! genepro:{} 第{}项", propertyID, i));
    }
    const int32_t paramID = locations[i][2];
    const int32_t amount = values[i][1];
    const auto saved = mSaveParamIDic.find(paramID);
    if (saved == mSaveParamIDic.end()) {
      throw MissingKeyError(fmt::format("HeroData.DNAUnLock 无对应存档属性! id:{}", paramID));
    }
    const auto setType = static_cast<SetValueTypeEnum>(setTypes[i]);
    // Every set type other than Add subtracts: an amount of 5 gives +5 for Add and -5 for the
    // rest.
    saved->second += setType == SetValueTypeEnum::Add ? amount : -amount;
  }
}

// True means that at least one unlocked gene has this special type, despite the name. Locked genes
// are skipped before their row is looked up.
bool HeroData::GetHeroDnaTypeLockState(int32_t type) const {
  for (const auto& [geneID, unlocked] : mDNAGoodsList) {
    if (!unlocked) continue;
    const UniversData* row = geneGoodsRow(geneID);
    if (row && rowcells::intOr(row, kSpecialType, -1) == type) return true;
  }
  return false;
}

const SaveFieldTable<HeroData>& HeroData::saveFields() {
  // The per-run stores, the item lists and the row and cost pointers are left out, so a loaded
  // hero needs InitAfterLoad before its parameters are used.
  static const SaveFieldTable<HeroData> table(
      "HeroData",
      {field("mID", &HeroData::mID), field("mUnLock", &HeroData::mUnLock),
       field("mADNum", &HeroData::mADNum), field("mDNAGoodsList", &HeroData::mDNAGoodsList),
       field("mSaveParamIDic", &HeroData::mSaveParamIDic),
       field("mSaveParamFDic", &HeroData::mSaveParamFDic)});
  return table;
}

}  // namespace tl
