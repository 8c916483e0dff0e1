// The tablec command as authors run it: exit status, help, progress on stdout, errors on stderr.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "TablecTestSupport.h"

namespace tl {
namespace {

using namespace tl::test;

// The status is the shell's exit code, or -1 when the shell did not exit normally.
struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

// The arguments go into the shell line as they are, so a caller must quote any path itself. Each
// run overwrites the same two redirect files, which is why their text is read back before
// returning.
CommandRun tablec(const std::string& args) {
  const fs::path dir = scratchRoot() / "run";
  fs::create_directories(dir);
  const std::string command = std::string("'") + TABLEC_BIN + "' " + args + " >'" +
                              (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(dir / "out"), readFile(dir / "err")};
}

TEST(TablecCommand, HelpAndUsageErrors) {
  const struct {
    std::string args;
    int status;
    std::string text;  // expected in stdout (help) or stderr (errors)
  } cases[] = {
      {"--help", 0, "build"},
      {"build --help", 0, "sheets.txt"},
      {"dump --help", 0, "FILE"},
      {"", 2, "A subcommand is required"},
      {"build", 2, "WORKBOOK is required"},
      {"frobnicate", 2, "subcommand"},
      {"dump a.bytes b.bytes", 2, "b.bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const CommandRun run = tablec(c.args);
    EXPECT_EQ(run.status, c.status);
    // Status 0 selects stdout and any other status selects stderr; a failure prints both.
    EXPECT_NE((c.status == 0 ? run.out : run.err).find(c.text), std::string::npos)
        << run.out << run.err;
  }
}

TEST(TablecCommand, BuildsAndDumps) {
  const fs::path dir = scratchDir() / "work";
  writeSheetFolder(dir / "Trade", tradeWorkbook());
  const CommandRun built =
      tablec("build --out '" + (dir / "out").string() + "' '" + (dir / "Trade").string() + "'");
  EXPECT_EQ(built.status, 0) << built.err;
  // Shop fills sheet rows 3 to 6, but the type and name rows are not counted, which leaves 2.
  EXPECT_NE(built.out.find("  sheet Shop: 2 rows"), std::string::npos) << built.out;

  const CommandRun dumped = tablec("dump '" + (dir / "out" / "Trade.bytes").string() + "'");
  EXPECT_EQ(dumped.status, 0) << dumped.err;
  // Rows are numbered from 0, so row 1 is sheet row 6, with id 11. A null vector3 is dumped as
  // 0|0|0, while the null list and the null string stay null.
  EXPECT_NE(dumped.out.find("  row 1:\t11\t-1\tnull\t0|0|0\tnull\n"), std::string::npos)
      << dumped.out;
}

TEST(TablecCommand, ContentErrorsExitWithOne) {
  const fs::path dir = scratchDir() / "work";
  // Two blank lines, a type row and a name row, with no data row after them.
  writeSheetFolder(dir / "Bad", {{"Items", "\n\n\tint\n\tid\n"}});
  const CommandRun built =
      tablec("build --out '" + dir.string() + "' '" + (dir / "Bad").string() + "'");
  EXPECT_EQ(built.status, 1);
  EXPECT_NE(built.err.find("表页无数据或者行数不够!"), std::string::npos) << built.err;
  // A refused workbook must leave no output file behind.
  EXPECT_FALSE(fs::exists(dir / "Bad.bytes"));

  const CommandRun dumped = tablec("dump '" + (dir / "missing.bytes").string() + "'");
  EXPECT_EQ(dumped.status, 1);
  EXPECT_NE(dumped.err.find("cannot open"), std::string::npos) << dumped.err;
}

}  // namespace
}  // namespace tl
