// ExcelTools: loading table files into the page registry, the derived dictionaries and lookup.
#include "tables/ExcelTools.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "tables/IOTools.h"
#include "tables/TableObjects.h"
#include "tables/TablePageReader.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

// The registry's name of a table file: its file name without folder or extension (resources are
// already named so; files on disk are named by their path).
std::string excelNameOf(std::string_view name) {
  // "data/Language.bytes" becomes "Language". Only the last extension is cut, and a dot in first
  // place stays, so a name such as ".x" does not become empty.
  const size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

// Each part is followed by a space, the last one too, so the exception text can be appended
// directly.
std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += part + " ";
  return out;
}

}  // namespace

// ---- loading ---------------------------------------------------------------------------------

void ExcelTools::ReadAllExcelDatas() {
  // Old pages must go before reading: a name still registered would make the new page a duplicate
  // and leave the old rows in place.
  clearPages();
  mFailedExcels.clear();
  std::vector<std::string> unreadable;
  const auto files = IOTools::loadAllExcelBytes(&unreadable);
  for (const std::string& name : unreadable) failedExcel(name);
  if (files.empty()) return;
  for (const auto& file : files) ReadExcelBytes(*file);

  // References are resolved only after all files are read, because a row may point to a page from
  // a later file.
  for (const std::string& pageName : mPageOrder) {
    Page& rows = mExcelUniversDic.find(pageName)->second.rows;
    if (!rows.front().schema().hasReferences()) continue;
    for (size_t i = 0; i < rows.size(); ++i) {
      try {
        rows[i].initDic();
      } catch (const std::exception& e) {
        BaseDebug::printError(fmt::format("GlobalExcel.readAllExcelDatas() 表页:{} 报错行:{}{}",
                                          pageName, i, e.what()));
        // The first row that fails ends the work on its page, so the rows after it are not
        // initialised. The other pages still get their turn.
        break;
      }
    }
  }
  // Both dictionaries are built from registered rows, so they come after loading and after the
  // references are resolved.
  InitExParamDics();
  InitCalculateDic();
}

void ExcelTools::ReadExcelBytes(FileContent& file) {
  const std::string excelName = excelNameOf(file.getName());
  try {
    // This consumes the count at the head of the file. Each readPage call then makes its own
    // TablePageReader on the file's reader and goes on from there, so the pages can only be read
    // in sequence.
    const int32_t pageCount = TablePageReader(file.getReader(), excelName).readPageCount();
    for (int32_t i = 0; i < pageCount; ++i) {
      PageRead read = PageRead::Registered;
      if (readPage(file, read)) continue;
      // An empty last page loses nothing; anything else leaves rows of this file unread.
      if (read != PageRead::Empty || i + 1 < pageCount) {
        // readPage has already logged a page it failed to read, so that case only needs listing.
        if (read != PageRead::Failed) {
          BaseDebug::printError(
              fmt::format("ExcelTools.ReadExcelBytes 表格:{} 未读完! 共{}页 已读{}页", excelName,
                          pageCount, i + 1));
        }
        failedExcel(excelName);
      }
      break;
    }
  } catch (const std::exception& e) {
    BaseDebug::printError("ExcelTools.ReadExcelBytes 表格:" + excelName + " 读取页数出错! " +
                          e.what());
    mIsError = true;
    failedExcel(excelName);
  }
  file.Close();
}

void ExcelTools::ReadExcelBytes(std::string_view resourcePath) {
  const auto file = IOTools::loadBytesFile(resourcePath);
  if (!file) {
    BaseDebug::printError("ExcelTools.ReadExcelBytes 未找到表格资源:" + std::string(resourcePath));
    return;
  }
  ReadExcelBytes(*file);
}

void ExcelTools::readExcelBytes(const std::string& path) {
  FileContent file(path, FileMode::Open);
  try {
    const int32_t pageCount =
        TablePageReader(file.getReader(), excelNameOf(file.getName())).readPageCount();
    PageRead read = PageRead::Registered;
    // Unlike the resource version, this goes on after an empty or duplicate page and stops only at
    // a read error. It does not add to mFailedExcels either; a failure shows in mIsError.
    for (int32_t i = 0; i < pageCount && read != PageRead::Failed; ++i) readPage(file, read);
  } catch (const std::exception& e) {
    BaseDebug::printError("ExcelTools.readExcelBytes 表格:" + path + " 读取页数出错! " + e.what());
    mIsError = true;
  }
  file.Close();
}

const ExcelTools::Page* ExcelTools::readPage(FileContent& file) {
  PageRead read = PageRead::Registered;
  return readPage(file, read);
}

const ExcelTools::Page* ExcelTools::readPage(FileContent& file, PageRead& read) {
  read = PageRead::Registered;
  mErrorInfo.clear();
  const std::string excelName = excelNameOf(file.getName());
  TablePageReader pages(file.getReader(), excelName);
  // Tells the handler below whether the page name is already in the file's list, so that a failure
  // at a later step does not add it twice.
  bool listed = false;
  try {
    TablePage& page = pages.readPage();
    const std::string& pageName = page.name;
    // The name is listed before the checks, so empty and duplicate pages appear here too. Looking
    // up a listed name can therefore give nullptr or, for a duplicate, the rows of the page
    // registered first.
    mExcelFilePageDic[excelName].push_back(pageName);
    listed = true;
    mErrorInfo = pages.context();
    if (!TablePageReader::readsOn(page)) {
      read = PageRead::Empty;
      return nullptr;
    }

    if (mExcelUniversDic.count(pageName)) {
      BaseDebug::printError("ExcelTools.readPage 表页名重复！ 表页名:" + pageName);
      read = PageRead::Duplicate;
      return nullptr;
    }
    // Moving the vector keeps the rows at their addresses, and a map entry does not move when
    // others are added, so pointers to rows stay valid until the page is cleared. The schema moves
    // in beside the rows because they do not own it.
    const Page& stored =
        mExcelUniversDic.emplace(pageName, PageData{std::move(page.schema), std::move(page.rows)})
            .first->second.rows;
    mPageOrder.push_back(pageName);
    if (excelName == LanguageExcelName) {
      auto& language = mLanguageExcelDic[pageName];
      for (const UniversData& row : stored) {
        ExcelLanguageNormalData data(row);
        // The id is copied because data is moved from in the next statement, while the id still
        // serves as key and in the message. On a repeated id the first row stays.
        const std::string id = data.mID;
        if (!language.emplace(id, std::move(data)).second) {
          BaseDebug::printError("ExcelTools.readPage 语言表id重复! 表页:" + pageName + " id:" + id);
        }
      }
    }
    return &stored;
  } catch (const std::exception& e) {
    // A page that could not be read is listed in its file's page list too, once it has a name.
    if (!listed) {
      // Past the PageName part the name is known and can be listed. If reading broke off earlier,
      // there is no name to record.
      if (pages.part() > TablePageReader::Part::PageName)
        mExcelFilePageDic[excelName].push_back(pages.page().name);
      mErrorInfo = pages.context();
    }
    BaseDebug::printError(mErrorInfo);
    BaseDebug::printError("ExcelTools.readPage 读取出错! 表格:" + excelName + " " +
                          joined(mErrorInfo) + e.what());
    // The next page cannot be found once reading has broken off inside this one, so the file is
    // closed and callers must stop at Failed.
    file.Close();
    mIsError = true;
    read = PageRead::Failed;
    return nullptr;
  }
}

void ExcelTools::InitExParamDics() {
  mExcelParamDic.clear();
  // If the file was not loaded, the dictionary stays empty and every later GetCustomParamByID
  // raises.
  const auto file = mExcelFilePageDic.find(std::string_view("CustomParams"));
  if (file == mExcelFilePageDic.end()) {
    BaseDebug::printWarning("ExcelTools.InitExParamDics 无对应表! 表名:CustomParams");
    return;
  }
  for (const std::string& pageName : file->second) {
    // The list also names pages that were never registered, so a missing one is expected here and
    // skipped without an error line.
    const Page* rows = getPageData(pageName, true);
    if (!rows) continue;
    for (size_t i = 0; i < rows->size(); ++i) {
      try {
        CustomParam param((*rows)[i]);
        const int32_t id = param.mID;
        // Ids are shared by all pages of the file. The first parameter with an id is kept and a
        // later one is only logged; a row that throws is skipped and the rest go on.
        if (!mExcelParamDic.emplace(id, std::move(param)).second) {
          BaseDebug::printError(fmt::format(
              "ExcelTools.InitExParamDics 自定义参数id重复! 表页:{} id:{}", pageName, id));
        }
      } catch (const std::exception& e) {
        BaseDebug::printError(
            fmt::format("ExcelTools.InitExParamDics 表页:{} 报错行:{} {}", pageName, i, e.what()));
      }
    }
  }
}

void ExcelTools::InitCalculateDic() {
  mCalculateDic.clear();
  mAutoCalculateDic.clear();
  const auto file = mExcelFilePageDic.find(std::string_view("Calculate"));
  if (file != mExcelFilePageDic.end()) {
    // All pages of the file fill the same dictionary, so their ids share one number space. Pages
    // without registered rows are passed over.
    for (const std::string& pageName : file->second) {
      if (getPageData(pageName, true)) {
        TableObjects::addObjsByID(pageName, TableObjects::classNameOfPage(pageName), mCalculateDic);
      }
    }
  }
  // This page is looked up by its own name, whichever table file it came from.
  if (getPageData("AutoCalculate", true)) {
    TableObjects::addObjsByID("AutoCalculate", "AutoCalculate", mAutoCalculateDic);
  }
}

// ---- lookup ----------------------------------------------------------------------------------

const ExcelTools::Page* ExcelTools::getPageData(std::string_view pageName, bool canNull) {
  const auto it = mExcelUniversDic.find(pageName);
  if (it != mExcelUniversDic.end()) return &it->second.rows;
  if (!canNull) {
    BaseDebug::printError("ExcelTools.getPageData 未找到对应表页数据:" + std::string(pageName));
  }
  return nullptr;
}

const UniversData* ExcelTools::getUDataByIndex(std::string_view pageName, int index) {
  // The lookup is told to stay silent because the warning below also names the index.
  const Page* rows = getPageData(pageName, true);
  if (!rows) {
    BaseDebug::printWarning(fmt::format(
        "ExcelTools.getUDataByIndex 未找到对应表页数据:{} 访问索引:{}", pageName, index));
    return nullptr;
  }
  // With 3 rows, the indices 0 to 2 pass and 3 is refused. The negative test comes first because
  // the cast would turn -1 into a huge number.
  if (index < 0 || static_cast<size_t>(index) >= rows->size()) {
    BaseDebug::printError(
        fmt::format("ExcelTools.getUDataByIndex 获取数据越界！ 表页名:{} 总行数:{} 访问索引:{}",
                    pageName, rows->size(), index));
    return nullptr;
  }
  return &(*rows)[index];
}

const UniversData* ExcelTools::getUDataByID(std::string_view pageName, int32_t id) {
  const Page* rows = getPageData(pageName, true);
  if (!rows) return nullptr;
  // A linear search on every call, so its cost grows with the page. If two rows share an id, the
  // earlier one is returned.
  for (const UniversData& row : *rows) {
    if (row.getID() == id) return &row;
  }
  return nullptr;
}

std::vector<const UniversData*> ExcelTools::getUDataListByIntParam(std::string_view pageName,
                                                                   std::string_view paramName,
                                                                   int32_t value) {
  std::vector<const UniversData*> out;
  const Page* rows = getPageData(pageName, true);
  if (!rows) return out;
  for (const UniversData& row : *rows) {
    // The pointers lead into the registry's own rows and must not be kept past clearExcel or a new
    // ReadAllExcelDatas.
    if (row.GetInt(paramName) == value) out.push_back(&row);
  }
  return out;
}

std::vector<int> ExcelTools::getUDataIdxListByIntParam(std::string_view pageName,
                                                       std::string_view paramName, int32_t value) {
  std::vector<int> out;
  const Page* rows = getPageData(pageName, true);
  if (!rows) return out;
  for (size_t i = 0; i < rows->size(); ++i) {
    // The positions count from 0 and fit getUDataByIndex for the same page.
    if ((*rows)[i].GetInt(paramName) == value) out.push_back(static_cast<int>(i));
  }
  return out;
}

std::vector<std::string> ExcelTools::missingPages(std::span<const std::string_view> pageNames) {
  std::vector<std::string> missing;
  for (const std::string_view pageName : pageNames) {
    // Only registered pages count as present, so one that was read but had no rows is reported as
    // missing.
    if (!mExcelUniversDic.contains(pageName)) missing.emplace_back(pageName);
  }
  return missing;
}

const std::vector<std::string>& ExcelTools::getExcelFilePageNameList(std::string_view fileName) {
  const auto it = mExcelFilePageDic.find(fileName);
  if (it == mExcelFilePageDic.end()) {
    const std::string message = "getExcelFilePageNameList 无对应表! 表名:" + std::string(fileName);
    BaseDebug::printError(message);
    throw MissingKeyError(message);
  }
  return it->second;
}

std::vector<const ExcelTools::Page*> ExcelTools::GetExcelDatas(std::string_view fileName) {
  std::vector<const Page*> pages;
  for (const std::string& page : getExcelFilePageNameList(fileName)) {
    // A page without registered rows keeps its place as nullptr and logs an error, so the result
    // lines up index by index with the name list.
    pages.push_back(getPageData(page));
  }
  return pages;
}

const CustomParam& ExcelTools::GetCustomParamByID(int32_t id) {
  const auto it = mExcelParamDic.find(id);
  if (it == mExcelParamDic.end()) {
    // The answer is a reference, so an unknown id cannot be returned as none and has to throw.
    throw MissingKeyError(fmt::format("ExcelTools.GetCustomParamByID 无对应自定义参数! id:{}", id));
  }
  return it->second;
}

// ---- clearing --------------------------------------------------------------------------------

void ExcelTools::clearPages() {
  // The dictionaries hold pointers into the rows, so they go with them.
  mExcelParamDic.clear();
  mCalculateDic.clear();
  mAutoCalculateDic.clear();
  mExcelUniversDic.clear();
  mPageOrder.clear();
}

void ExcelTools::failedExcel(const std::string& excelName) {
  // Searching the list instead of using a set keeps the names in reading order.
  if (std::find(mFailedExcels.begin(), mFailedExcels.end(), excelName) == mFailedExcels.end()) {
    mFailedExcels.push_back(excelName);
  }
}

// Row pointers and parameter references handed out by the lookups are invalid after this call, so
// their holders must be gone or refreshed.
void ExcelTools::clearExcel() {
  mIsError = false;
  mFailedExcels.clear();
  clearPages();
}

void ExcelTools::reset() {
  clearExcel();
  mExcelFilePageDic.clear();
  mLanguageExcelDic.clear();
  mErrorInfo.clear();
}

}  // namespace tl
