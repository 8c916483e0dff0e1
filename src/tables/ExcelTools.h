// ExcelTools: the registry of all table data. It loads every table file of the game at start-up,
// keeps each page's rows under the page name (rows never move once registered: game objects keep
// pointers to them), resolves the references between rows and builds the custom-parameter,
// calculation and language dictionaries.
//
// "None" answers: a missing page or row is nullptr; a row list or index list that would be none
// is an empty vector.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "tables/ContentTables.h"
#include "tables/CustomParam.h"
#include "tables/ExcelLanguageNormalData.h"
#include "tables/FileContent.h"
#include "tables/ReflexTools.h"
#include "tables/UniversData.h"
#include "util/Errors.h"

namespace tl {

class ExcelTools {
 public:
  ExcelTools() = delete;

  using Page = std::vector<UniversData>;
  using ObjDic = std::map<int32_t, std::unique_ptr<ReflexObject>>;

  // The table file whose pages are language pages.
  static constexpr std::string_view LanguageExcelName = ExcelFileName::Language;
  // Set when a page could not be read.
  static inline bool mIsError = false;
  // The table files that were not read whole, by name, each once in reading order: one that
  // could not be read at all, a page that could not be read, a page whose name an earlier file
  // took, or pages left unread after a page without rows. Game data built from them would lack
  // rows that are not really gone, so the application writes no save while any is listed.
  static inline std::vector<std::string> mFailedExcels;
  // Spreadsheet layout defaults: leading free columns, and the row of the property names.
  static constexpr int32_t BACK_UP_COL_NUM = 1;
  static constexpr int32_t BACK_UP_ROW_NUM = 4;
  // File name → its page names in file order (a page that failed is listed too).
  static inline std::map<std::string, std::vector<std::string>, std::less<>> mExcelFilePageDic;
  // A registered page: its rows and the schema they share. The rows point to the schema without
  // counting references (the page keeps it alive), so loading and dropping a page touches no
  // reference count per row.
  struct PageData {
    std::shared_ptr<const PageSchema> schema;
    Page rows;
  };
  // Page name → its rows.
  static inline std::map<std::string, PageData, std::less<>> mExcelUniversDic;
  // Page of the file "Language" → row id → language row.
  static inline std::map<std::string, std::map<std::string, ExcelLanguageNormalData, std::less<>>,
                         std::less<>>
      mLanguageExcelDic;
  static inline std::map<int32_t, CustomParam> mExcelParamDic;
  // Made by class name ("Calculate", "AutoCalculate") through ReflexTools.
  static inline ObjDic mCalculateDic;
  static inline ObjDic mAutoCalculateDic;
  // The context of the page being read, for error messages.
  static inline std::vector<std::string> mErrorInfo;

  // ---- loading ----
  // Every table file among the resources, then references, custom parameters and calculations.
  static void ReadAllExcelDatas();
  // One table file from a resource: pages until the count is reached or one answers none.
  static void ReadExcelBytes(FileContent& file);
  static void ReadExcelBytes(std::string_view resourcePath);
  // One table file from a path on disk: every page of its count (a page that fails to read ends
  // it, since the rest cannot be found).
  static void readExcelBytes(const std::string& path);
  // Reads and registers one page of the file; nullptr when it has no rows, its name is taken, or
  // it could not be read (logged with the file and the place; the file is closed).
  static const Page* readPage(FileContent& file);
  // mExcelParamDic from every page of the file "CustomParams".
  static void InitExParamDics();
  // mCalculateDic from every page of the file "Calculate" (class: the page name up to its first
  // "_"), mAutoCalculateDic from the page "AutoCalculate"; pages whose class is not registered
  // are skipped with a warning.
  static void InitCalculateDic();

  // ---- lookup ----
  // The page's rows; nullptr (and unless canNull the error line) when there is no such page.
  static const Page* getPageData(std::string_view pageName, bool canNull = false);
  // Row `index`; nullptr with the warning (no page) or the error (index outside the rows).
  static const UniversData* getUDataByIndex(std::string_view pageName, int index);
  // The first row whose int "id" is id; nullptr when the page or the row is missing. A row
  // without an int "id" raises MissingKeyError.
  static const UniversData* getUDataByID(std::string_view pageName, int32_t id);
  // Every row whose int property equals value, in row order; empty for none.
  static std::vector<const UniversData*> getUDataListByIntParam(std::string_view pageName,
                                                                std::string_view paramName,
                                                                int32_t value);
  // Their row indices; empty for none.
  static std::vector<int> getUDataIdxListByIntParam(std::string_view pageName,
                                                    std::string_view paramName, int32_t value);
  // Of the given page names, those that no table file registered, in the given order.
  static std::vector<std::string> missingPages(std::span<const std::string_view> pageNames);
  // The file's page names; an unknown file logs and raises MissingKeyError.
  static const std::vector<std::string>& getExcelFilePageNameList(std::string_view fileName);
  // getPageData of each page of the file, in file order (nullptr for a page without rows).
  static std::vector<const Page*> GetExcelDatas(std::string_view fileName);
  // Unknown ids raise MissingKeyError.
  static const CustomParam& GetCustomParamByID(int32_t id);
  template <class T = ReflexObject>
  static T& GetCalculate(int32_t id) {
    const auto it = mCalculateDic.find(id);
    if (it == mCalculateDic.end()) {
      throw MissingKeyError(fmt::format("ExcelTools.GetCalculate 无对应公式! id:{}", id));
    }
    return dynamic_cast<T&>(*it->second);
  }

  // ---- clearing ----
  // mIsError = false, no failed files; forgets every page and the dictionaries built from their
  // rows.
  static void clearExcel();
  static void clearErrorInfo() { mErrorInfo.clear(); }
  // Empties everything, the file page lists and the language pages included (for tests).
  static void reset();

 private:
  // Pages in the order they were registered (references are resolved in this order).
  static inline std::vector<std::string> mPageOrder;
  // What became of a page read from a file.
  enum class PageRead { Registered, Empty, Duplicate, Failed };
  // readPage; `read` tells a read error (after which the file's position is lost) from a page
  // that is merely empty or a duplicate.
  static const Page* readPage(FileContent& file, PageRead& read);
  // Lists the file among mFailedExcels once.
  static void failedExcel(const std::string& excelName);
  static void clearPages();
};

}  // namespace tl
