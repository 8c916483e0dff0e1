// Fuzz target: a workbook authored as a folder of sheets ("sheets.txt" and one NAME.tsv per
// sheet), built as `tablec build` builds it (SheetFolderReader, then the builder's conversion of
// every cell and the writing of the table file), and the table file it wrote read as the game
// reads table files (TableBuildCheck.h).
//
// Input: the folder's files in the framing of splitParts (FuzzSupport.h), unpacked into an empty
// folder.
#include <cstdint>
#include <filesystem>

#include "FuzzSupport.h"
#include "TableBuildCheck.h"

namespace tl::fuzz {
namespace {

const std::filesystem::path& bookFolder() {
  static const std::filesystem::path folder = [] {
    quietLogs();
    return scratchFolder() / "in/Book";
  }();
  return folder;
}

}  // namespace
}  // namespace tl::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tl::fuzz;
  const std::filesystem::path& folder = bookFolder();
  emptyFolder(folder);
  for (const Part& part : splitParts(data, size)) writeFile(folder / part.name, part.bytes);
  buildAndLoad(folder);
  return 0;
}
