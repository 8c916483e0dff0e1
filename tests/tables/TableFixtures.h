// Test helpers of the table tests: table files written from values, a registry and log sink that
// start empty for every test, and a fresh resource folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "tables/ExcelTools.h"
#include "tables/FileContent.h"
#include "tables/IOTools.h"

namespace tl::test {

// One page to write: column heads and one list of values per row.
struct TestPage {
  std::string name;
  std::vector<std::string> types;
  std::vector<std::string> names;
  std::vector<std::vector<Value>> rows;
};

// A page of one int column "id" with a row for each id.
inline TestPage idPage(const std::string& name, std::vector<int32_t> ids) {
  TestPage page{name, {"int"}, {"id"}, {}};
  for (const int32_t id : ids) page.rows.push_back({Value(id)});
  return page;
}

inline void writePage(BinaryWriter& w, const TestPage& page) {
  w.writeString(page.name);
  w.writeInt(static_cast<int32_t>(page.rows.size()));
  if (page.rows.empty()) return;
  w.writeInt(static_cast<int32_t>(page.types.size()));
  for (size_t c = 0; c < page.types.size(); ++c) {
    w.writeString(page.types[c]);
    w.writeString(page.names[c]);
  }
  for (const auto& row : page.rows) {
    for (size_t c = 0; c < page.types.size(); ++c)
      FileContent::WriteUData(w, page.types[c], row[c]);
  }
}

// A table file of the pages; `pageEnds`, when given, receives the offset where each page ends.
inline std::vector<char> tableFile(const std::vector<TestPage>& pages,
                                   std::vector<size_t>* pageEnds = nullptr) {
  BinaryWriter w;
  w.writeInt(static_cast<int32_t>(pages.size()));
  for (const TestPage& page : pages) {
    writePage(w, page);
    if (pageEnds) pageEnds->push_back(w.bytes().size());
  }
  return w.takeBytes();
}

inline std::filesystem::path freshDir(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tl_tables_" + name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline void writeBytes(const std::filesystem::path& file, const std::vector<char>& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Every test starts with an empty registry, an empty file cache, its own log and its own
// resource folder.
class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ExcelTools::reset();
    IOTools::clearAllFiles();
    mRoot = freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    mPreviousRoot = engine::resources().root();
    engine::resources().setRoot(mRoot);
  }
  void TearDown() override {
    ExcelTools::reset();
    IOTools::clearAllFiles();
    engine::resources().setRoot(mPreviousRoot);
    std::filesystem::remove_all(mRoot);
  }

  // A table file among the resources: Config/Excel/<name>.bytes.
  void addTableFile(const std::string& name, const std::vector<char>& bytes) {
    writeBytes(mRoot / "Config/Excel" / (name + ".bytes"), bytes);
  }
  // Reads one file as a resource named `name`, as the loader does.
  void readFile(const std::string& name, const std::vector<char>& bytes) {
    FileContent file(name, bytes);
    ExcelTools::ReadExcelBytes(file);
  }
  bool logged(std::string_view text, engine::LogLevel level = engine::LogLevel::Error) const {
    return mLog.contains(text, level);
  }
  int errorCount() const {
    int n = 0;
    for (const auto& e : mLog.entries()) n += e.level == engine::LogLevel::Error;
    return n;
  }

  engine::MemoryLogSink mLog;
  engine::ScopedLogSink mScopedLog{mLog};
  std::filesystem::path mRoot;
  std::filesystem::path mPreviousRoot;
};

}  // namespace tl::test
