// Fuzz target: an .xlsx workbook, built as `tablec build` builds it (XlsxReader, then the
// builder's conversion of every cell and the writing of the table file), and the table file it
// wrote read as the game reads table files (TableBuildCheck.h).
//
// Input: either a whole .xlsx file (it starts with the "PK" of a zip archive), or the archive's
// parts in the framing of splitParts (FuzzSupport.h), which are packed uncompressed into a fresh
// archive first. Mutations of a whole file mostly break its checksums, which the reader rightly
// refuses; the parts reach the XML and the cells.
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "TableBuildCheck.h"

namespace tl::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path& bookFile() {
  static const fs::path file = [] {
    quietLogs();
    return scratchFolder() / "in/Book.xlsx";
  }();
  return file;
}

void packParts(const fs::path& file, const uint8_t* data, size_t size) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) fail("cannot make the archive " + file.string());
  for (const Part& part : splitParts(data, size, true)) {
    zip_source_t* source = zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
    if (!source) fail("cannot add a part to the archive");
    const zip_int64_t index =
        zip_file_add(archive, part.name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // A name the archive refuses: the part is left out.
      zip_source_free(source);
      continue;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  if (zip_close(archive) != 0) {
    const std::string why = zip_strerror(archive);
    zip_discard(archive);
    fail("cannot write the archive " + file.string() + ": " + why);
  }
}

}  // namespace
}  // namespace tl::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tl::fuzz;
  const fs::path& file = bookFile();
  emptyFolder(file.parent_path());
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.starts_with("PK")) {
    writeFile(file, input);
  } else {
    packParts(file, data, size);
  }
  buildAndLoad(file);
  return 0;
}
