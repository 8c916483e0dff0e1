// GoodsSystem: the registry of goods. It keeps one definition item per row of the "Goods"
// workbook, the account-wide (saved) items, the goods conditions, the purchase costs
// ("GoodsBuy") and the reward lists ("GoodsPrice"). Owned by GlobalData and saved with it.
//
// Lookups answer nullptr for none; those that the game treats as content errors log first.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "data/Goods.h"
#include "data/GoodsBuy.h"
#include "data/GoodsCondition.h"
#include "data/GoodsPrice.h"
#include "save/SaveFields.h"

namespace tl {

class GoodsSystem {
 public:
  // The configuration key listing the pages of account-wide goods.
  static constexpr std::string_view SaveGoodsPage = "saveGoodsPage";
  static constexpr std::string_view ExcelGoodsName = "Goods";
  static constexpr std::string_view ExcelGoodsConditionPageName = "GoodsCondition";
  static constexpr std::string_view ExcelGoodsSpendExcelName = "GoodsBuy";
  static constexpr std::string_view ExcelGoodsPriceExcelName = "GoodsPrice";

  // Definitions, conditions, costs and prices from the tables, then the account-wide items:
  // a new list from the rows of the "saveGoodsPage" pages, or the loaded list re-linked to them
  // (items whose row is gone are dropped, rows not yet held are added); then the references,
  // and for a new list every item's activation.
  void init();

  // ---- goods ----
  // The definition; a missing id is logged "GoodsSystem.getGoodsByID 无对应物品:<id>".
  const Goods* getStdGoodsByID(int32_t id);
  // The definition, or nullptr without a word.
  const Goods* FindStdGoods(int32_t id) const;
  // The account-wide item; a missing id is logged "GoodsSystem.GetSaveGoods 未找到物品! id:<id>".
  Goods* GetSaveGoods(int32_t id);
  // The account-wide item, or nullptr without a word.
  Goods* FindSaveGoods(int32_t id);
  // A new run-only item of the definition (nullptr, logged, when there is none).
  std::shared_ptr<Goods> CreateGoods(int32_t id);
  // A new run-only item holding num, taken from the account-wide item of that id.
  std::shared_ptr<Goods> DecGoodsCreate(int32_t id, int32_t num);

  // ---- lists ----
  // Account-wide items of the goods type; all of them for a negative type.
  std::vector<Goods*> GetSaveGoodsList(int32_t type);
  // Account-wide items whose "typeAcc" holds the type (held ones only with isBag); all of them
  // for a negative type.
  std::vector<Goods*> GetSaveTypeGoodsList(int32_t type, bool isBag);
  // Held account-wide items that can be brought into a run in category type (0..2).
  std::vector<Goods*> GetTypeInGameGoodsList(int32_t type);
  // The order the screens list goods in: the highest "bgicon" number first, goods of equal
  // numbers in the order they came.
  static void SortByBgIcon(std::vector<Goods*>& goods);
  // Definitions of type 3 offered in world id ({-1} stands for every world), of quality 3..5
  // when qua, else 1..2, in definition order.
  std::vector<const Goods*> GetWoldGoods(int32_t id, bool qua);

  // ---- conditions, costs, prices ----
  GoodsCondition* getConditionByID(int32_t id);
  // nullptr for a negative id; a missing one is logged "GoodsSystem.getGoodsBuyByID 无price! id:".
  GoodsBuy* getGoodsBuyByID(int32_t id);
  // nullptr for a negative id; a missing one is logged
  // "GoodsSystem.getGoodsPriceByID 无price! id:".
  GoodsPrice* getGoodsPriceByID(int32_t id);
  // The prices of the ids in order (missing ones logged and left out).
  std::vector<GoodsPrice*> getGoodsPrices(std::span<const int32_t> idArray);

  // ---- saved field ----
  std::vector<std::shared_ptr<Goods>> mGoodsList;

  static const SaveFieldTable<GoodsSystem>& saveFields();

 private:
  void initDefinitions();
  void initConditionsCostsPrices();
  // Answers whether the list was made new.
  bool initSaveGoodsList();

  std::map<int32_t, Goods*> mGoodsDic;                  // id → account-wide item of mGoodsList
  std::vector<std::shared_ptr<Goods>> mTotalGoodsList;  // definitions, in table order
  std::map<int32_t, Goods*> mTotalGoodsDic;             // id → definition of mTotalGoodsList
  std::vector<GoodsCondition> mTotalGoodsConditionArray;
  std::map<int32_t, GoodsBuy> mTotalGoodsBuyDic;
  std::map<int32_t, GoodsPrice> mTotalGoodsPriceDic;
};

}  // namespace tl
