/*
 * Turns table pages into objects, one per row, using the makers registered in ReflexTools. A page
 * that is missing or whose class is unregistered gives no objects, and a row that fails is left
 * out while the rest go on.
 */
#include "tables/TableObjects.h"

#include <exception>

#include <fmt/format.h>

#include "tables/ExcelTools.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

bool classRegistered(std::string_view className, std::string_view pageName) {
  if (ReflexTools::hasClass(className)) return true;
  BaseDebug::printWarning("TableObjects 未注册对应的类，跳过表页! 类名:" + std::string(className) +
                          " 表页:" + std::string(pageName));
  return false;
}

}  // namespace

std::string TableObjects::classNameOfPage(std::string_view pageName) {
  // "Hero_2" gives "Hero"; without an underscore find answers npos and the whole name is kept.
  return std::string(pageName.substr(0, pageName.find('_')));
}

std::vector<TableObjects::Obj> TableObjects::CreateObjArrayByExcelPage(std::string_view pageName) {
  std::vector<Obj> objs;
  const ExcelTools::Page* rows = ExcelTools::getPageData(pageName);
  const std::string className = classNameOfPage(pageName);
  // Checking the class once per page gives one warning instead of an error for each row.
  if (!rows || !classRegistered(className, pageName)) return objs;
  objs.reserve(rows->size());
  for (const UniversData& row : *rows) {
    // Failed rows leave no gap, so an object's index can differ from its row's.
    if (Obj obj = ReflexTools::createObj(className, row)) objs.push_back(std::move(obj));
  }
  return objs;
}

std::vector<std::vector<TableObjects::Obj>> TableObjects::CreateObjArrayByExcelName(
    std::string_view fileName) {
  std::vector<std::vector<Obj>> pages;
  for (const std::string& page : ExcelTools::getExcelFilePageNameList(fileName)) {
    // A page without objects still adds an empty array, which keeps positions in step with the
    // page name list.
    pages.push_back(CreateObjArrayByExcelPage(page));
  }
  return pages;
}

TableObjects::ObjDic TableObjects::createDics(std::string_view pageName) {
  ObjDic dic;
  // The full page name serves as the class name here, with no cut at the underscore.
  addObjsByID(pageName, pageName, dic);
  return dic;
}

void TableObjects::addObjsByID(std::string_view pageName, std::string_view className, ObjDic& dic) {
  const ExcelTools::Page* rows = ExcelTools::getPageData(pageName);
  if (!rows || !classRegistered(className, pageName)) return;
  for (size_t i = 0; i < rows->size(); ++i) {
    const UniversData& row = (*rows)[i];
    int32_t id = 0;
    try {
      id = row.getID();
    } catch (const std::exception& e) {
      BaseDebug::printError(
          fmt::format("TableObjects.addObjsByID 表页:{} 报错行:{} {}", pageName, i, e.what()));
      continue;
    }
    // The first object with an id stays, including one already in `dic` from an earlier call.
    if (dic.count(id)) {
      BaseDebug::printError(
          fmt::format("TableObjects.addObjsByID id重复! 表页:{} id:{}", pageName, id));
      continue;
    }
    if (Obj obj = ReflexTools::createObj(className, row)) dic.emplace(id, std::move(obj));
  }
}

}  // namespace tl
