// HeroData: one playable hero of the team, built from its "HeroParam" row. It carries saved
// parameters (base attributes, gene bonuses), per-run parameters reset from the row when a run
// starts, the goods, equipment and buffs of the current run, and its chain of genes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "rules/ValueTypes.h"
#include "save/SaveFields.h"
#include "util/OrderedMap.h"

namespace tl {

class CustomParam;
class Goods;
class GoodsBuy;
class UniversData;

class HeroData {
 public:
  // Well-known hero parameters.
  static constexpr int32_t BodyBaseID = 1000;  // then IQ, Charm, Luck
  static constexpr int32_t LifeBaseID = 1004;
  static constexpr int32_t RunBodyID = 1007;  // then IQ, Charm, Luck of the run
  static constexpr int32_t LifeID = 1011;
  static constexpr int32_t SurvivalID = 1014;  // the in-run shop's currency, last of the run's

  // Column names of the hero row.
  static constexpr std::string_view PropertyLock = "Lock";
  static constexpr std::string_view PropertyBuySpendID = "buySpendID";
  static constexpr std::string_view PropertyNpcDNAID = "npcDNAID";

  // An empty hero, as the save file makes one before assigning its fields.
  HeroData();
  // Fields from the row, the stores built, then InitAfterLoad.
  explicit HeroData(const UniversData& data);
  ~HeroData();
  HeroData(HeroData&&) noexcept;
  HeroData& operator=(HeroData&&) noexcept;

  // Builds all four stores from the row.
  void InitPropertyDic();
  // Re-links a loaded hero to its row: the row, the unlock cost, the gene chain, the stores.
  void InitAfterLoad();

  // ---- parameters ----
  // The saved store first, then the per-run one; in neither raises MissingKeyError.
  int32_t GetExParamI(int32_t id);
  float GetExParamF(int32_t id);
  // Applies the set type; an unchanged value does nothing more. Otherwise the connected
  // parameter gets the same change, the store the new value, and the broadcasts are sent.
  void SetExParamI(int32_t id, int32_t value, SetValueTypeEnum setType);
  void SetExParamF(int32_t id, float value, SetValueTypeEnum setType);
  // Every per-run parameter back to the row's value, directly (no broadcast, no connection).
  void ClearAllTempParam();

  // ---- goods of the run ----
  // The first item of that goods id in the list, or nullptr.
  Goods* GetGoods(int32_t id);
  Goods* GetEquip(int32_t id);
  Goods* GetBuf(int32_t id);
  // Append the item unless that same object is already in the list.
  void AddGoods(std::shared_ptr<Goods> goods);
  void AddEquip(std::shared_ptr<Goods> goods);
  void AddBuf(std::shared_ptr<Goods> goods);
  // One more of a held goods id raises its count; otherwise the item is appended.
  void AddGoodsLong(std::shared_ptr<Goods> goods);
  // A buff (type 1) to the buff list, anything else to the goods list.
  void AutoAdd(std::shared_ptr<Goods> goods);
  // Takes the buff off the list and ends its effect (Goods::EndEffect); nothing when it is not
  // there.
  void RemoveBuf(const Goods* goods);
  // Counts the buffs' remaining rounds down; a buff that runs out undoes its effects and leaves.
  void SpendRound(int32_t roundNum);
  std::vector<std::shared_ptr<Goods>>& GetGoodsList() { return mGoodsList; }
  std::vector<std::shared_ptr<Goods>>& GetEquipList() { return mEquipList; }
  std::vector<std::shared_ptr<Goods>>& GetBufList() { return mBufList; }
  void InitEquip(std::vector<std::shared_ptr<Goods>> equipList);
  // Empties goods, equipment and buffs (end of a run), ending the effects still in force.
  void Clear();

  // ---- genes ----
  // Applies the gene's bonuses ("genepro" row) to the saved integer parameters, directly: an Add
  // raises a parameter by its amount, any other set type lowers it.
  void DNAUnLock(const Goods& good);
  // Whether an unlocked gene has a goods row whose "specialType" is type.
  bool GetHeroDnaTypeLockState(int32_t type) const;

  const UniversData* GetExcelData() const { return mData; }

  // ---- saved fields ----
  int32_t mID = 0;
  bool mUnLock = false;
  int8_t mADNum = 0;
  // Gene goods id → unlocked, in the order of the chain (the order the genes follow each other).
  OrderedMap<int32_t, bool> mDNAGoodsList;
  std::map<int32_t, int32_t> mSaveParamIDic;
  std::map<int32_t, float> mSaveParamFDic;

  // ---- not saved ----
  std::map<int32_t, float> mParamFDic;
  std::map<int32_t, int32_t> mParamIDic;
  std::vector<std::shared_ptr<Goods>> mGoodsList;
  std::vector<std::shared_ptr<Goods>> mEquipList;
  std::vector<std::shared_ptr<Goods>> mBufList;
  const UniversData* mData = nullptr;
  GoodsBuy* mHeroBuy = nullptr;  // the unlock cost; nullptr: none

  static const SaveFieldTable<HeroData>& saveFields();

 private:
  // Fills the stores from the row's columns: per-run values always, saved ones where a slot is new.
  void FillStores();
  // The gene chain of the row scanned over the map: genes kept, followers of known ones added.
  void ScanGenes(OrderedMap<int32_t, bool>& genes) const;
};

}  // namespace tl
