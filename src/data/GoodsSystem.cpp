/*
 * Loads the goods tables into lookup structures, merges the account-wide items with their rows,
 * and answers lookups and filtered lists from them. init runs in a fixed order: definitions, then
 * conditions, costs and prices, then the account-wide list, and last the pass over the items that
 * may refer to all of these. The shared_ptr lists own the items, while the id maps hold plain
 * pointers into them, so a list and its map must change together. Only the account-wide list is
 * saved; the rest is rebuilt by init.
 */
#include "data/GoodsSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include <fmt/format.h>

#include "data/RowCells.h"
#include "tables/ExcelTools.h"
#include "tables/TxtTools.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

// The pages of a table file in file order; none (logged) when the file was not loaded.
std::vector<std::string> pagesOf(std::string_view fileName) {
  // A workbook that cannot be listed ends as an empty page list, so start-up goes on without its
  // definitions.
  try {
    return ExcelTools::getExcelFilePageNameList(fileName);
  } catch (const std::exception& e) {
    BaseDebug::printError(std::string("GoodsSystem.init 无表格:") + std::string(fileName) + " " +
                          e.what());
    return {};
  }
}

// The rows of every page of a file, each keyed by its id (the first of an id stays).
template <class T>
void readByID(std::string_view fileName, std::map<int32_t, T>& dic) {
  for (const ExcelTools::Page* page : ExcelTools::GetExcelDatas(fileName)) {
    if (!page) continue;
    for (const UniversData& row : *page) {
      // try_emplace leaves the stored entry alone when the id exists, so a repeated row is only
      // logged. Map entries do not move as others are added, which keeps handed-out pointers valid
      // until the next init clears the map.
      if (!dic.try_emplace(row.getID(), row).second) {
        BaseDebug::printError(
            fmt::format("GoodsSystem.init id重复! {} id:{}", row.getFileAndPageStr(), row.getID()));
      }
    }
  }
}

std::vector<std::string> saveGoodsPages() {
  try {
    return TxtTools::GetStrArray(GoodsSystem::SaveGoodsPage);
  } catch (const std::exception& e) {
    BaseDebug::printError(std::string("GoodsSystem.initSaveGoodsList ") + e.what());
    return {};
  }
}

}  // namespace

// ---- start-up ----------------------------------------------------------------------------------

void GoodsSystem::init() {
  initDefinitions();
  initConditionsCostsPrices();
  const bool isNew = initSaveGoodsList();
  // initAfter waits until both lists and the other tables are filled, so an item can look up
  // others whatever their order in the tables.
  for (const std::shared_ptr<Goods>& goods : mTotalGoodsList) goods->initAfter(*this);
  for (const std::shared_ptr<Goods>& goods : mGoodsList) goods->initAfter(*this);
  // Activation is a separate pass, so it starts only when every account-wide item has been through
  // initAfter. A loaded list skips it.
  if (isNew) {
    for (const std::shared_ptr<Goods>& goods : mGoodsList) goods->RefreshGoodsActive();
  }
}

void GoodsSystem::initDefinitions() {
  mTotalGoodsList.clear();
  mTotalGoodsDic.clear();
  for (const std::string& pageName : pagesOf(ExcelGoodsName)) {
    const ExcelTools::Page* page = ExcelTools::getPageData(pageName, true);
    if (!page) continue;
    for (size_t index = 0; index < page->size(); ++index) {
      const UniversData& row = (*page)[index];
      auto goods = std::make_shared<Goods>();
      goods->init(row);
      if (mTotalGoodsDic.contains(goods->mID)) {
        BaseDebug::printError(
            fmt::format("GoodsSystem.init 初始化时，物品id重复! 表名:{} 表页:{} 行数:{} id:{}",
                        ExcelGoodsName, pageName, index, goods->mID));
        continue;
      }
      // The plain pointer is taken before the move below, which leaves goods empty. The object
      // itself stays where it is, so the map entry remains valid.
      mTotalGoodsDic[goods->mID] = goods.get();
      mTotalGoodsList.push_back(std::move(goods));
    }
  }
}

void GoodsSystem::initConditionsCostsPrices() {
  mTotalGoodsConditionArray.clear();
  if (const ExcelTools::Page* page = ExcelTools::getPageData(ExcelGoodsConditionPageName)) {
    for (const UniversData& row : *page) mTotalGoodsConditionArray.emplace_back(row);
  }
  mTotalGoodsBuyDic.clear();
  readByID(ExcelGoodsSpendExcelName, mTotalGoodsBuyDic);
  mTotalGoodsPriceDic.clear();
  readByID(ExcelGoodsPriceExcelName, mTotalGoodsPriceDic);
}

bool GoodsSystem::initSaveGoodsList() {
  const std::vector<std::string> pages = saveGoodsPages();
  const auto rowOf = [&pages](int32_t id) -> const UniversData* {
    for (const std::string& page : pages) {
      if (const UniversData* row = ExcelTools::getUDataByID(page, id)) return row;
    }
    return nullptr;
  };
  // Must be read before the list is rebuilt, since afterwards a new list is filled too. A loaded
  // list without items also counts as new.
  const bool isNew = mGoodsList.empty();
  std::vector<std::shared_ptr<Goods>> kept;
  mGoodsDic.clear();
  for (std::shared_ptr<Goods>& goods : mGoodsList) {
    const UniversData* row = goods ? rowOf(goods->mID) : nullptr;
    // Drops empty entries, items whose id is on none of the pages, and a second item with an id
    // already kept.
    if (!row || mGoodsDic.contains(goods->mID)) continue;
    goods->relink(*row);
    mGoodsDic[goods->mID] = goods.get();
    kept.push_back(std::move(goods));
  }
  // The kept items were moved out of mGoodsList, leaving empty pointers behind, so the list has to
  // be replaced as a whole.
  mGoodsList = std::move(kept);
  // Rows not yet held, in page order: all of them for a new list.
  for (const std::string& pageName : pages) {
    const ExcelTools::Page* page = ExcelTools::getPageData(pageName);
    if (!page) continue;
    for (const UniversData& row : *page) {
      // Besides the items kept from the save, this skips an id that appears again on a later page:
      // the first row wins, as in rowOf.
      if (mGoodsDic.contains(row.getID())) continue;
      auto goods = std::make_shared<Goods>();
      goods->init(row);
      mGoodsDic[goods->mID] = goods.get();
      mGoodsList.push_back(std::move(goods));
    }
  }
  return isNew;
}

// ---- goods -------------------------------------------------------------------------------------

const Goods* GoodsSystem::getStdGoodsByID(int32_t id) {
  const Goods* goods = FindStdGoods(id);
  if (!goods) BaseDebug::printError(fmt::format("GoodsSystem.getGoodsByID 无对应物品:{}", id));
  return goods;
}

const Goods* GoodsSystem::FindStdGoods(int32_t id) const {
  const auto it = mTotalGoodsDic.find(id);
  return it == mTotalGoodsDic.end() ? nullptr : it->second;
}

Goods* GoodsSystem::FindSaveGoods(int32_t id) {
  const auto it = mGoodsDic.find(id);
  return it == mGoodsDic.end() ? nullptr : it->second;
}

Goods* GoodsSystem::GetSaveGoods(int32_t id) {
  Goods* goods = FindSaveGoods(id);
  if (!goods) BaseDebug::printError(fmt::format("GoodsSystem.GetSaveGoods 未找到物品! id:{}", id));
  return goods;
}

std::shared_ptr<Goods> GoodsSystem::CreateGoods(int32_t id) {
  const Goods* definition = getStdGoodsByID(id);
  if (!definition) return nullptr;
  auto goods = std::make_shared<Goods>();
  goods->init(*definition->GetExcelData());
  // An item made here is in neither list, so the passes in init never reach it and it needs its
  // own initAfter. The caller gets the only reference this class made.
  goods->initAfter(*this);
  return goods;
}

std::shared_ptr<Goods> GoodsSystem::DecGoodsCreate(int32_t id, int32_t num) {
  std::shared_ptr<Goods> goods = CreateGoods(id);
  // Leaving before the account-wide item is touched means an id without a definition takes nothing
  // from it.
  if (!goods) return nullptr;
  if (Goods* saved = GetSaveGoods(id)) saved->addNum(-num);
  goods->setNum(num);
  return goods;
}

// ---- lists -------------------------------------------------------------------------------------

std::vector<Goods*> GoodsSystem::GetSaveGoodsList(int32_t type) {
  std::vector<Goods*> list;
  for (const std::shared_ptr<Goods>& goods : mGoodsList) {
    if (type < 0 || goods->getType() == type) list.push_back(goods.get());
  }
  return list;
}

std::vector<Goods*> GoodsSystem::GetSaveTypeGoodsList(int32_t type, bool isBag) {
  std::vector<Goods*> list;
  for (const std::shared_ptr<Goods>& goods : mGoodsList) {
    // isBag matters only with a type: a negative type returns items with a count of 0 as well,
    // even when isBag is set.
    if (type >= 0) {
      const std::span<const int32_t> typeAcc = rowcells::intArray(goods->GetExcelData(), "typeAcc");
      if (std::ranges::find(typeAcc, type) == typeAcc.end()) continue;
      if (isBag && goods->getNum() <= 0) continue;
    }
    list.push_back(goods.get());
  }
  return list;
}

std::vector<Goods*> GoodsSystem::GetTypeInGameGoodsList(int32_t type) {
  std::vector<Goods*> list;
  if (type < 0 || type > 2) return list;
  for (const std::shared_ptr<Goods>& goods : mGoodsList) {
    // The fallback -1 lies outside 0..2, so a row without a category matches no request.
    if (goods->GetRowInt("into", -1) == type && goods->getNum() > 0) list.push_back(goods.get());
  }
  return list;
}

void GoodsSystem::SortByBgIcon(std::vector<Goods*>& goods) {
  // The sort must be stable to keep equal numbers in incoming order: icons 2, 5, 2 become 5, then
  // the two 2s as they came.
  std::stable_sort(goods.begin(), goods.end(), [](const Goods* a, const Goods* b) {
    return a->GetBgIconNumber() > b->GetBgIconNumber();
  });
}

std::vector<const Goods*> GoodsSystem::GetWoldGoods(int32_t id, bool qua) {
  std::vector<const Goods*> list;
  for (const std::shared_ptr<Goods>& goods : mTotalGoodsList) {
    if (goods->getType() != 3) continue;
    const std::span<const int32_t> worlds =
        rowcells::intArray(goods->GetExcelData(), Goods::PropertyWorldType);
    // -1 means every world only when it stands alone; in {-1, 3} it is an ordinary entry, and
    // world 4 is not matched.
    const bool everyWorld = worlds.size() == 1 && worlds[0] == -1;
    if (!everyWorld && std::ranges::find(worlds, id) == worlds.end()) continue;
    const int32_t quality = goods->GetRowInt("quality", 0);
    // The two quality ranges do not overlap: quality 3 is listed only with qua, quality 2 only
    // without it, and the fallback 0 in neither case.
    if (qua ? quality >= 3 && quality <= 5 : quality >= 1 && quality <= 2) {
      list.push_back(goods.get());
    }
  }
  return list;
}

// ---- conditions, costs, prices -----------------------------------------------------------------

GoodsCondition* GoodsSystem::getConditionByID(int32_t id) {
  // Repeated ids stay in the array, and the search returns the first. The pointer refers into the
  // vector, so it must not be kept across another init.
  const auto it = std::ranges::find(mTotalGoodsConditionArray, id, &GoodsCondition::getID);
  return it == mTotalGoodsConditionArray.end() ? nullptr : &*it;
}

GoodsBuy* GoodsSystem::getGoodsBuyByID(int32_t id) {
  if (id < 0) return nullptr;
  const auto it = mTotalGoodsBuyDic.find(id);
  if (it != mTotalGoodsBuyDic.end()) return &it->second;
  BaseDebug::printError(fmt::format("GoodsSystem.getGoodsBuyByID 无price! id:{}", id));
  return nullptr;
}

GoodsPrice* GoodsSystem::getGoodsPriceByID(int32_t id) {
  // A negative id means that there is no price, so it is not reported as a content error.
  if (id < 0) return nullptr;
  const auto it = mTotalGoodsPriceDic.find(id);
  if (it != mTotalGoodsPriceDic.end()) return &it->second;
  BaseDebug::printError(fmt::format("GoodsSystem.getGoodsPriceByID 无price! id:{}", id));
  return nullptr;
}

std::vector<GoodsPrice*> GoodsSystem::getGoodsPrices(std::span<const int32_t> idArray) {
  std::vector<GoodsPrice*> prices;
  // Left-out ids close the gap, so positions in the result need not match idArray: ids {4, -1, 6}
  // give at most two prices.
  for (const int32_t id : idArray) {
    if (GoodsPrice* price = getGoodsPriceByID(id)) prices.push_back(price);
  }
  return prices;
}

const SaveFieldTable<GoodsSystem>& GoodsSystem::saveFields() {
  // The maps hold plain addresses and are not saved, so init has to run after loading to rebuild
  // them.
  static const SaveFieldTable<GoodsSystem> table("GoodsSystem",
                                                 {field("mGoodsList", &GoodsSystem::mGoodsList)});
  return table;
}

}  // namespace tl
