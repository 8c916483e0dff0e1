// Goods: one goods item — an account-wide item (gem, gene, world achievement), an item offered or
// carried during a run, a buff or a piece of equipment. Its definition is a row of the "Goods"
// workbook; an optional property row carries the effect applied when it is used and undone when
// it runs out. Counters are signed 8-bit values that wrap (127 + 1 is -128); -1 means unlimited
// for the remaining uses and rounds, a negative level means not yet active.
//
// Items live in std::shared_ptr (an account-wide item may also sit in a hero's list), so an item
// can add itself to the current hero when used.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rules/ValueTypes.h"
#include "save/SaveFields.h"

namespace tl {

class GoodsBuy;
class GoodsCondition;
class GoodsPrice;
class GoodsSystem;
class UniversData;

class Goods : public std::enable_shared_from_this<Goods> {
 public:
  // Column names of the goods row and of its property row.
  static constexpr std::string_view PropertyIcon = "icon";
  static constexpr std::string_view PropertyActiveConditions = "activeConditions";
  static constexpr std::string_view PropertyBuyConditions = "buyConditions";
  static constexpr std::string_view PropertyBuySpendID = "buySpendID";
  static constexpr std::string_view PropertyBuyPrice = "buyPrice";
  static constexpr std::string_view PropertySellPrice = "sellPrice";
  static constexpr std::string_view PropertyPage = "propertyPage";
  static constexpr std::string_view PropertyID = "propertyID";
  static constexpr std::string_view PropertyMaxUseNum = "maxUseNum";
  static constexpr std::string_view PropertyLiveRound = "liveRound";
  static constexpr std::string_view PropertyWorldType = "world";
  static constexpr std::string_view PropertyEquip = "equip";

  Goods() = default;

  // ---- set-up ----
  // Fields and initial counters from the definition row, without its references. A failure
  // (a property row that is not there, a column of the wrong type) is logged
  // "Goods.init id:<id> === <error>" and leaves the item without its effect.
  void init(const UniversData& data);
  // The row fields again, keeping the counters (a saved item re-linked to its row).
  void relink(const UniversData& data);
  // The references: active conditions, cost, buy and sell rewards.
  void initAfter(GoodsSystem& system);
  // Level and count 0; remaining uses and rounds back to the property row's start.
  void Clear();

  // ---- accessors ----
  int32_t getType() const { return mType; }
  int32_t getNum() const { return mNum; }
  const std::string& getName() const { return mName; }
  const std::string& getDescribe() const { return mDescribe; }
  const std::string& getIcon() const { return mIcon; }
  const std::string& getPrefab() const { return mPrefab; }
  GoodsBuy* getBuySpend() const { return mBuySpend; }
  GoodsPrice* GetSellPrice() const { return mSellPrice; }
  const UniversData* GetExcelData() const { return mData; }
  bool isWeapon() const { return mType == 1; }
  // An int column of the definition row, or fallback when the row has no such int column.
  int32_t GetRowInt(std::string_view name, int32_t fallback) const;

  // ---- counters ----
  void setNum(int32_t num);
  void addNum(int32_t num);
  void SetLevel(int32_t level);
  void AddLevel(int32_t level);
  void SetRestUseNum(int32_t num);
  void AddRestUseNum(int32_t num);
  // 0 ends the item's effect (EndEffect) and takes it off the current hero's buffs.
  void SetRestRoundNum(int32_t num);
  // Counts the remaining rounds by add; false when they reach 0, which ends the effect
  // (EndEffect) and takes the item off the current hero's buffs.
  bool AddRestRoundNum(int32_t add);

  // ---- activation ----
  static bool judgeCondition(const std::vector<GoodsCondition*>& conditions);
  // Level 0 once the item is inactive and its conditions hold.
  void RefreshGoodsActive();
  bool canActive() const;
  void DoActive();
  // The cost can be paid (true without a cost).
  bool enoughBuy() const;

  // ---- effects ----
  // Uses the item once: the effect applied, the item added to the current hero while it lasts.
  void DoUse();
  // As DoUse without adding the item to any hero (bag items, items bought during a run).
  void DoUseDan();
  // Ends the effect of an item no longer held (EndEffect).
  void DoNoHave();
  // Undoes every application of the effect that is still in force, each once, whichever way the
  // item ends: run out, rounds set to 0, given up, taken off the hero or left at the end of the
  // run. An item whose effect is not in force is left alone.
  void EndEffect();

  // ---- trade ----
  // What a purchase came to, for the screen to show: bought, or not enough to pay every cost
  // ("资源不足", GoodsBuy::NotEnough), and then nothing changed.
  enum class BuyResult { Done, NotEnough };
  // With needSpend, every cost is checked and then charged; then one more held and the buy
  // reward applied.
  BuyResult DoBuy(bool needSpend);
  // The same during a run: no buy reward, the cost charged from any location kind.
  BuyResult DoBuyInGame(bool needSpend);
  // One fewer held and the sell reward applied; nothing without one held.
  void doSell();

  // ---- display ----
  // A world achievement: the row's int "world" lies in 1000..1999.
  bool IsAchieve() const;
  // Kept when gained instead of used at once (row "equip" 1): equipment, held in the backpack.
  bool IsEquip() const { return GetRowInt(PropertyEquip, 0) == 1; }
  // The number "bgicon" holds as text; 0 when it is absent or not a number.
  int32_t GetBgIconNumber() const;
  // The quality name of "bgicon" 1..5, else "".
  std::string GetQualityName() const;
  // "Goods/bg/" and the background number 1..7 of "bgicon" (nothing after it otherwise).
  std::string GetItemBGPath() const;
  // One text per effect operation: the name of what changes, the sign and the amount.
  std::vector<std::string> GetGoodeProperty() const;
  // The sign text of a set type: "变为", "+", "-", else "".
  static std::string_view GetStringfu(SetValueTypeEnum setType);

  // ---- saved fields ----
  int32_t mID = 0;
  int8_t mADNum = 0;
  int8_t mRestUseNum = -1;
  int8_t mRestRoundNum = -1;
  int8_t mLevel = -1;
  int8_t mNum = 0;
  bool CanBuy = true;

  // ---- from the row ----
  int32_t mType = 0;
  std::string mName;
  std::string mDescribe;
  std::string mIcon;
  std::string mPrefab;
  const UniversData* mData = nullptr;
  std::vector<GoodsCondition*> mActiveConditions;
  GoodsBuy* mBuySpend = nullptr;
  GoodsPrice* mBuyPrice = nullptr;
  GoodsPrice* mSellPrice = nullptr;
  const UniversData* mPropertyData = nullptr;

  static const SaveFieldTable<Goods>& saveFields();

 private:
  // "liveRound" of the property row; 0 without one.
  int32_t LiveRound() const;
  // The effect of the property row once more; EndEffect undoes it.
  void ApplyEffect();
  // Remaining uses from "maxUseNum" and rounds 0 when the property row has "liveRound".
  void ResetUseAndRounds();
  // Shared steps of DoUse and DoUseDan: spends a use; false when nothing more is to happen.
  bool SpendUse();
  void AddToCurHero();
  void RemoveFromCurHeroBufs();
  // One more held (a negative count starts again at 1), activated unless the count wrapped.
  void AddBought();

  // Applications of the effect not yet undone; not saved (an item's effect lasts within a run).
  int32_t mAppliedEffects = 0;
};

}  // namespace tl
