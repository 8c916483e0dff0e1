// tablec: builds the game's table files from authored workbooks and shows what a table file
// holds. Exit status: 0 done, 1 a content or file error (reported on stderr), 2 a usage error.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "tablec/SheetFolderReader.h"
#include "tablec/TableBuild.h"
#include "tablec/TableDump.h"
#include "taleloom_version.h"
#include "util/BaseDebug.h"

int main(int argc, char** argv) {
  CLI::App app{"tablec: builds table files (NAME.bytes) from workbooks and shows their pages"};
  app.set_version_flag("--version", "tablec " TL_VERSION_TEXT);
  // Exactly one subcommand must be given, so after a successful parse "not build" can only mean
  // dump.
  app.require_subcommand(1);

  CLI::App* build = app.add_subcommand("build", "Build workbooks into table files NAME.bytes");
  build->footer(
      "A workbook is an .xlsx file (NAME is its stem) or a folder of sheets (NAME is the "
      "folder's name) holding the manifest " +
      std::string(tl::SheetFolderReader::kManifest) +
      " (the sheet names in order, one per line) and one tab-separated SHEET.tsv per sheet. "
      "Head cells are taken without the spaces around them; a column type that is not a standard "
      "one names the page the column refers to, a page of the build or of a table file already "
      "in the --out folder. Nothing is written when any workbook has an error.");
  // The options write into these variables during parse, so they must stay alive until then;
  // outDir keeps "." when --out is not given.
  std::string outDir = ".";
  std::vector<std::string> workbooks;
  build->add_option("--out", outDir, "Folder for the table files (default: the current folder)");
  // Being required, it takes one or more paths, and buildTables handles them in this order.
  build->add_option("WORKBOOK", workbooks, "Workbooks to build")->required();

  CLI::App* dump = app.add_subcommand(
      "dump", "Print every page of a table file: name, row count, column heads and rows");
  dump->footer(
      "The file is read as the game reads it; one the game would not load whole (damaged or cut, "
      "a page after a page without rows, a second page of one name, bytes after the last page) "
      "exits with 1, naming the page and the byte offset where reading stopped.");
  std::string file;
  dump->add_option("FILE", file, "The table file (.bytes)")->required();

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version requests also arrive here as a ParseError, with exit code 0. app.exit
    // prints the text or the message, and its various error codes are folded into the single usage
    // status 2.
    return app.exit(e) == 0 ? 0 : 2;
  }

  try {
    // True when the build subcommand was given on the command line.
    if (*build) return tl::buildTables(workbooks, outDir, std::cout);
    return tl::dumpTable(file, std::cout);
  } catch (const std::exception& e) {
    // Expected problems are logged further down and come back as a status. This catches what is
    // still thrown, such as a filesystem error from fs::absolute in tableFileName.
    tl::BaseDebug::printError(std::string("tablec: ") + e.what());
    return 1;
  }
}
