// TableObjects: game objects built from table pages. A page's rows become objects of the class
// its name names (made through ReflexTools from one row each).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/ReflexTools.h"

namespace tl {

class TableObjects {
 public:
  TableObjects() = delete;

  using Obj = std::unique_ptr<ReflexObject>;
  using ObjDic = std::map<int32_t, Obj>;

  // The class of a page's rows: the page name up to its first "_" ("Calculate_2" → "Calculate").
  static std::string classNameOfPage(std::string_view pageName);

  // One object per row of the page, in row order, of the class classNameOfPage names. A missing
  // page logs (getPageData), an unregistered class gives one warning; rows that fail to build
  // are logged and left out.
  static std::vector<Obj> CreateObjArrayByExcelPage(std::string_view pageName);
  // CreateObjArrayByExcelPage of each page of the file, in the file's page order; an unknown
  // file raises MissingKeyError.
  static std::vector<std::vector<Obj>> CreateObjArrayByExcelName(std::string_view fileName);
  // One object per row of the class named exactly like the page, keyed by the row's "id".
  static ObjDic createDics(std::string_view pageName);

  // One object of className per row of the page, added to dic under the row's "id". An
  // unregistered class gives one warning for the page; a row without an int "id", one that
  // fails to build or a repeated id is logged and skipped (the first of an id stays).
  static void addObjsByID(std::string_view pageName, std::string_view className, ObjDic& dic);
};

}  // namespace tl
