#include "tablec/TableDump.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "tables/UniversData.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

// A value as one field of a line: none as "null" (the sheet's way to write it), and the
// characters that would break the line escaped.
std::string fieldText(const Value& value) {
  if (isNone(value)) return "null";
  std::string out;
  for (const char c : valueText(value)) {
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

int dumpTable(const std::filesystem::path& file, std::ostream& out) {
  const std::string shown = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    BaseDebug::printError("tablec dump: cannot open " + shown);
    return 1;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  BinaryReader reader(bytes.data(), bytes.size());

  std::string what = "the page count";  // what is being read, for the message
  size_t at = 0;                        // where it starts
  try {
    const int32_t pageCount = reader.readInt();
    if (pageCount < 0) throw std::runtime_error("the page count is negative");
    out << shown << ": " << pageCount << " pages\n";
    for (int32_t p = 0; p < pageCount; ++p) {
      at = reader.position();
      what = fmt::format("the name of page {}", p + 1);
      const std::string page = reader.readString();
      what = "page " + page;
      const int32_t rowCount = reader.readInt();
      out << "page " << page << ": " << rowCount << " rows\n";
      if (rowCount <= 0) continue;

      at = reader.position();
      what = "page " + page + ", its column heads";
      std::vector<std::string> types;
      std::vector<std::string> names;
      if (auto heads = UniversData::readExcelParamTypeAndName(reader)) {
        types = std::move(heads->first);
        names = std::move(heads->second);
      }
      const auto schema =
          std::make_shared<const PageSchema>(file.stem().string(), page, types, names);
      out << "  columns:";
      for (size_t c = 0; c < types.size(); ++c) out << "\t" << types[c] << " " << names[c];
      out << (types.empty() ? " none\n" : "\n");
      if (types.empty()) continue;  // rows without columns hold no bytes

      for (int32_t r = 0; r < rowCount; ++r) {
        at = reader.position();
        what = fmt::format("page {}, row {}", page, r);
        const UniversData row(schema, reader);
        out << "  row " << r << ":";
        for (int c = 0; c < row.getParamNum(); ++c)
          out << "\t" << fieldText(row.getValueByIndex(c));
        out << "\n";
      }
    }
    if (reader.remaining() > 0) {
      at = reader.position();
      what = "the end of the file";
      throw std::runtime_error(fmt::format("{} bytes after the last page", reader.remaining()));
    }
  } catch (const std::exception& e) {
    BaseDebug::printError(fmt::format("tablec dump {}: {} cannot be read at byte offset {}: {}",
                                      shown, what, at, e.what()));
    return 1;
  }
  return 0;
}

}  // namespace tl
