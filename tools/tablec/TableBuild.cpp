#include "tablec/TableBuild.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <fmt/format.h>

#include "tablec/SheetFolderReader.h"
#include "tablec/WorkbookError.h"
#include "tablec/XlsxReader.h"
#include "tables/TablePageReader.h"
#include "util/BaseDebug.h"

namespace fs = std::filesystem;

namespace tl {

namespace {

struct TableFile {
  std::string name;
  std::vector<char> bytes;
};

// Each file is written under a temporary name and renamed into place only once all are written,
// so a failure part-way leaves every existing table file as it was.
bool writeTableFiles(const std::vector<TableFile>& files, const fs::path& outDir,
                     std::ostream& progress) {
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) {
    BaseDebug::printError("tablec: cannot create " + outDir.string() + ": " + ec.message());
    return false;
  }
  const std::string tempSuffix = fmt::format(".tmp{}", getpid());
  std::vector<fs::path> temps;
  const auto discardTemps = [&](size_t from) {
    for (size_t i = from; i < temps.size(); ++i) fs::remove(temps[i], ec);
  };
  for (const TableFile& file : files) {
    temps.push_back(outDir / (file.name + ".bytes" + tempSuffix));
    std::ofstream out(temps.back(), std::ios::binary | std::ios::trunc);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    out.close();
    if (!out) {
      BaseDebug::printError("tablec: cannot write " + temps.back().string());
      discardTemps(0);
      return false;
    }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    const fs::path target = outDir / (files[i].name + ".bytes");
    fs::rename(temps[i], target, ec);
    if (ec) {
      BaseDebug::printError("tablec: cannot replace " + target.string() + ": " + ec.message());
      discardTemps(i);
      return false;
    }
    progress << "wrote " << target.string() << "\n";
  }
  return true;
}

// The pages the game would load from the table files already in outDir, other than those this
// build replaces: a page of the build may refer to them. A file that cannot be read to its end
// gives the pages before the damage (a warning says so), as the game would load them.
std::set<std::string, std::less<>> builtPages(const fs::path& outDir,
                                              const std::map<std::string, std::string>& replaced) {
  std::set<std::string, std::less<>> pages;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(outDir, ec)) {
    const fs::path& path = entry.path();
    if (path.extension() != ".bytes" || replaced.contains(path.stem().string())) continue;
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    BinaryReader reader(bytes.data(), bytes.size());
    TablePageReader file(reader, path.stem().string());
    try {
      const int32_t count = file.readPageCount();
      for (int32_t i = 0; i < count; ++i) {
        const TablePage& page = file.readPage();
        if (!TablePageReader::readsOn(page)) break;  // a page without rows is not registered
        pages.insert(page.name);
      }
    } catch (const std::exception& e) {
      BaseDebug::printWarning("tablec: " + path.string() +
                              " cannot be read to its end; its pages from there on are not "
                              "known to this build: " +
                              e.what());
    }
  }
  return pages;
}

}  // namespace

std::optional<Workbook> openWorkbook(const std::string& path) {
  try {
    std::error_code ec;
    return fs::is_directory(path, ec) ? SheetFolderReader::read(path) : XlsxReader::read(path);
  } catch (const WorkbookError& e) {
    BaseDebug::printError(e.what());
  } catch (const std::exception& e) {
    BaseDebug::printError(path + ": " + e.what());
  }
  return std::nullopt;
}

std::string tableFileName(const std::string& workbookPath) {
  std::error_code ec;
  fs::path path = fs::weakly_canonical(fs::absolute(workbookPath), ec);
  if (ec) path = workbookPath;
  if (!path.has_filename()) path = path.parent_path();
  return (fs::is_directory(path, ec) ? path.filename() : path.stem()).string();
}

int buildTables(const std::vector<std::string>& workbooks, const fs::path& outDir,
                std::ostream& progress) {
  ExcelBuilder builder;
  std::vector<TableFile> files;
  std::map<std::string, std::string> workbookOf;  // table file name → workbook
  bool clash = false;
  for (const std::string& path : workbooks) {
    const std::string name = tableFileName(path);
    progress << "workbook " << path << " -> " << name << ".bytes\n";
    if (const auto [it, fresh] = workbookOf.emplace(name, path); !fresh) {
      BaseDebug::printError("tablec: " + it->second + " and " + path + " would both build " + name +
                            ".bytes");
      clash = true;
    }
    const std::optional<ExcelBuilder::ExcelPages> pages = builder.readExcelFile(path, openWorkbook);
    if (!pages) continue;
    for (size_t i = 0; i < pages->pageNames.size(); ++i) {
      const PageRowsPtr& rows = pages->pageDatas[i];
      progress << "  sheet " << pages->pageNames[i] << ": "
               << (rows ? fmt::format("{} rows", rows->size()) : std::string("not read")) << "\n";
    }
    // After an error nothing is written, so there is no point in encoding later workbooks.
    if (builder.isError()) continue;
    if (std::optional<std::vector<char>> bytes =
            builder.WriteExcelBytes(pages->pageNames, pages->pageDatas))
      files.push_back({name, std::move(*bytes)});
  }
  if (!builder.isError()) builder.checkReferences(builtPages(outDir, workbookOf));
  if (clash || builder.isError()) {
    progress << "tablec: the build has errors; no table file was written\n";
    return 1;
  }
  return writeTableFiles(files, outDir, progress) ? 0 : 1;
}

}  // namespace tl
