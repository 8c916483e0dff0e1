// `taleloom lint` on a copy of the shipped resources with one table file damaged: the file is
// named, the status is 1, and nothing is checked or played on the tables that are left.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "lint/ContentLint.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(LintDamagedTables, ADamagedTableFileIsNamedAndFailsTheCheck) {
  struct Case {
    const char* file;
    const char* damage;
    // Gets the intact bytes of the table and returns what is written in their place.
    std::function<std::string(const std::string& bytes)> damaged;
  };
  const Case cases[] = {
      {"Hero", "cut to 10 bytes", [](const std::string& b) { return b.substr(0, 10); }},
      {"World", "cut in half", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
      {"CustomParams", "cut to 10 bytes", [](const std::string& b) { return b.substr(0, 10); }},
      {"Goods", "empty", [](const std::string&) { return std::string(); }},
      {"Event", "cut in half", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
      {"Event", "text in its place",
       [](const std::string& b) {
         // Repeated until it is at least as long as the table, so the content is wrong but the
         // file is not short.
         std::string text;
         while (text.size() < b.size()) text += "这不是表格文件。";
         return text;
       }},
      {"Calculate", "a negative page count",
       [](const std::string& b) { return std::string(4, '\xFF') + b.substr(4); }},
      {"Language", "one page more announced than it holds",
       [](const std::string& b) {
         // Only the first byte changes; the length and all else stay, so the announced count no
         // longer fits the pages that follow.
         std::string more = b;
         ++more[0];
         return more;
       }},
  };
  // The process id keeps test processes running at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("tl_lint_damaged_" + std::to_string(getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.damage);
    // Each case starts from a new copy, so the damage of the case before cannot be what is
    // reported.
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(TL_RESOURCES_DIR, root / "Resources", fs::copy_options::recursive);
    const fs::path table = root / "Resources/Config/Excel" / (std::string(c.file) + ".bytes");
    // Read in full before the stream below truncates the same file. It must not be empty, since
    // some damages index into it or cut from offset 4.
    const std::string good = readBytes(table);
    ASSERT_FALSE(good.empty()) << table;
    // The temporary stream is closed at the end of this statement, so the whole damaged file is on
    // disk before RunLint reads it.
    std::ofstream(table, std::ios::binary | std::ios::trunc) << c.damaged(good);

    LintOptions options;
    options.mResources = root / "Resources";
    // One run is asked for, so the "0 局" expected below shows that playing was skipped.
    options.mRuns = 1;
    std::ostringstream out;
    EXPECT_EQ(RunLint(options, out), 1) << out.str();
    const std::string text = out.str();
    // The damaged file leads, before what the load logged because of it.
    EXPECT_EQ(text.rfind("错误：游戏数据没有完整读取：" + std::string(c.file) + ".bytes\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("错误：表格没有完整读取，跳过表格检查和自动跑局\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("自动跑局：0 局"), std::string::npos) << text;
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace tl
