// Fuzz target: a table file, loaded as the game loads its tables at start-up (the configuration
// tables' whole ExcelTools::ReadAllExcelDatas over the resources' "Config/Excel/": pages,
// references, custom parameters, formulas, language pages), then every value of every row read
// back through the getters, and every page written and read again.
//
// Input: one byte that picks the file's name (the registry treats the pages of "CustomParams",
// "Calculate" and "Language" in their own ways), then the file's bytes.
//
// Checks beyond the sanitizers: nothing escapes the loader, and a page that was read writes bytes
// that read back to the same bytes (the reader and the writer agree on every type).
#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Resources.h"
#include "rules/RulesClasses.h"
#include "tables/ExcelBuilder.h"
#include "tables/ExcelTools.h"
#include "tables/IOTools.h"
#include "util/Errors.h"

namespace tl::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 4> kFileNames = {"Fuzz", "CustomParams", "Calculate",
                                                        "Language"};

const fs::path& excelFolder() {
  static const fs::path folder = [] {
    quietLogs();
    // The formulas of the "Calculate" pages are made by class name, as at the game's start.
    registerRulesClasses();
    const fs::path root = scratchFolder() / "Resources";
    engine::resources().setRoot(root);
    return root / "Config/Excel";
  }();
  return folder;
}

// Sums the sizes of whatever a view holds, so that every element is read.
template <class View>
size_t touch(const View& view) {
  size_t n = 0;
  for (size_t i = 0; i < view.size(); ++i) n += sizeof(view[i]);
  return n;
}

// Every value of the row through the getter of its column's type, as game code asks for them.
size_t readRow(const UniversData& row) {
  const PageSchema& s = row.schema();
  size_t n = 0;
  for (int c = 0; c < s.columnCount(); ++c) {
    const std::string& name = s.name(c);
    n += row.getParam(c).mName.size();
    try {
      switch (s.codec(c)) {
        case PageSchema::Codec::Bool:
          n += row.getBool(name);
          break;
        case PageSchema::Codec::Byte:
          n += static_cast<size_t>(row.getByte(name));
          break;
        case PageSchema::Codec::Short:
          n += static_cast<size_t>(row.getShort(name));
          break;
        case PageSchema::Codec::Int:
          n += static_cast<size_t>(row.GetInt(name));
          break;
        case PageSchema::Codec::Long:
          n += static_cast<size_t>(row.getLong(name));
          break;
        case PageSchema::Codec::Float:
          n += row.getFloat(name) > 0;
          break;
        case PageSchema::Codec::Vector3:
          n += row.getVector3(name).x > 0;
          break;
        case PageSchema::Codec::String:
          n += row.getString(name).size();
          break;
        case PageSchema::Codec::BoolArray:
          n += touch(row.getBoolArray(name));
          break;
        case PageSchema::Codec::ByteArray:
          n += touch(row.getByteArray(name));
          break;
        case PageSchema::Codec::ShortArray:
          n += touch(row.getShortArray(name));
          break;
        case PageSchema::Codec::IntArray:
          n += touch(row.getIntArray(name));
          break;
        case PageSchema::Codec::LongArray:
          n += touch(row.getLongArray(name));
          break;
        case PageSchema::Codec::FloatArray:
          n += touch(row.getFloatArray(name));
          break;
        case PageSchema::Codec::Vector3Array:
          n += touch(row.getV3Array(name));
          break;
        case PageSchema::Codec::StringArray:
          for (std::string_view text : row.getStringArray(name)) n += text.size();
          break;
        case PageSchema::Codec::IntArray2: {
          const auto lists = row.getIntArray2(name);
          for (size_t i = 0; i < lists.size(); ++i) n += touch(lists[i]);
          break;
        }
        case PageSchema::Codec::FloatArray2: {
          const auto lists = row.getFloatArray2(name);
          for (size_t i = 0; i < lists.size(); ++i) n += touch(lists[i]);
          break;
        }
        case PageSchema::Codec::StringArray2: {
          const auto lists = row.getStrArray2(name);
          for (size_t i = 0; i < lists.size(); ++i) {
            for (std::string_view text : lists[i]) n += text.size();
          }
          break;
        }
        case PageSchema::Codec::RowIndex:
          n += row.getUnivers(name) != nullptr;
          break;
        case PageSchema::Codec::RowIndexArray:
          n += row.getUniversArray(name).size();
          break;
        case PageSchema::Codec::Text:
        case PageSchema::Codec::TextOrNone:
          break;
      }
    } catch (const MissingKeyError&) {
      // A reference the registry could not resolve (its page's resolution stopped at a bad row).
    }
    // References resolve again here, and may name rows that do not exist: that is refused.
    try {
      n += row.getValue(name).has_value();
    } catch (const std::out_of_range&) {
    }
  }
  return n;
}

// The page's bytes as the table builder writes them; empty when a value cannot be written (an
// absent "universal[]" text, which the writer refuses by design).
std::string pageBytes(const std::string& pageName, const ExcelTools::Page& rows) {
  BinaryWriter writer;
  try {
    ExcelBuilder::writePage(writer, pageName, &rows);
  } catch (const TableWriteError&) {
    return {};
  }
  return std::string(writer.bytes().begin(), writer.bytes().end());
}

// Reads the page back from its bytes and answers the bytes it writes then.
std::string rewritten(const std::string& bytes) {
  BinaryReader reader(bytes.data(), bytes.size());
  const std::string pageName = reader.readString();
  const int32_t rowCount = reader.readInt();
  auto heads = UniversData::readExcelParamTypeAndName(reader);
  if (!heads) fail("a written page has no column heads");
  const auto schema = std::make_shared<const PageSchema>("Fuzz", pageName, std::move(heads->first),
                                                         std::move(heads->second));
  ExcelTools::Page rows;
  for (int32_t i = 0; i < rowCount; ++i) rows.emplace_back(schema, reader);
  if (reader.remaining() != 0) fail("a written page reads back with bytes left over");
  return pageBytes(pageName, rows);
}

void checkRoundTrip(const std::string& pageName, const ExcelTools::Page& rows) {
  const std::string bytes = pageBytes(pageName, rows);
  if (bytes.empty()) return;
  std::string again;
  try {
    again = rewritten(bytes);
  } catch (const std::exception& e) {
    fail("page " + pageName + " as written does not read back: " + e.what());
  }
  if (again != bytes) fail("page " + pageName + " reads back to other values than were written");
}

}  // namespace

// What the getters answered, kept where the optimiser cannot drop the reads that made it.
volatile size_t readSink = 0;

}  // namespace tl::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tl;
  using namespace tl::fuzz;
  if (size == 0) return 0;
  const fs::path& folder = excelFolder();
  for (std::string_view name : kFileNames) {
    std::error_code ec;
    fs::remove(folder / (std::string(name) + ".bytes"), ec);
  }
  const std::string_view fileName = kFileNames[data[0] % kFileNames.size()];
  writeFile(folder / (std::string(fileName) + ".bytes"),
            std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

  ExcelTools::reset();
  IOTools::clearAllFiles();
  ExcelTools::ReadAllExcelDatas();

  size_t read = 0;
  for (const auto& [pageName, page] : ExcelTools::mExcelUniversDic) {
    for (const UniversData& row : page.rows) read += readRow(row);
    checkRoundTrip(pageName, page.rows);
  }
  ExcelTools::reset();
  readSink = read;
  return 0;
}
