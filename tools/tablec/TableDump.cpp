#include "tablec/TableDump.h"

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "tables/TablePageReader.h"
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

// What has been read of a page: its name and row count, its column heads once read, and its
// rows (all of them, or those before the one that could not be read).
void printPage(const TablePage& page, bool headsRead, std::ostream& out) {
  out << "page " << page.name << ": " << page.rowCount << " rows\n";
  if (!headsRead) return;
  out << "  columns:";
  for (int c = 0; c < page.schema->columnCount(); ++c)
    out << "\t" << page.schema->type(c) << " " << page.schema->name(c);
  out << "\n";
  for (size_t r = 0; r < page.rows.size(); ++r) {
    out << "  row " << r << ":";
    for (int c = 0; c < page.rows[r].getParamNum(); ++c)
      out << "\t" << fieldText(page.rows[r].getValueByIndex(c));
    out << "\n";
  }
}

// The part the reader stopped at, as the message names it.
std::string partText(const TablePageReader& pages, int32_t pageIndex) {
  const std::string& page = pages.page().name;
  switch (pages.part()) {
    case TablePageReader::Part::PageCount:
      return "the page count";
    case TablePageReader::Part::PageName:
      return fmt::format("the name of page {}", pageIndex + 1);
    case TablePageReader::Part::RowCount:
      return "page " + page;
    case TablePageReader::Part::ColumnHeads:
      return "page " + page + ", its column heads";
    case TablePageReader::Part::Row:
      return fmt::format("page {}, row {}", page, pages.row());
  }
  return "the file";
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
  TablePageReader pages(reader, file.stem().string());
  const auto refuse = [&](const std::string& what, size_t at, const std::string& why) {
    BaseDebug::printError(fmt::format("tablec dump {}: {} cannot be read at byte offset {}: {}",
                                      shown, what, at, why));
    return 1;
  };

  int32_t pageCount = 0;
  int32_t p = 0;
  try {
    pageCount = pages.readPageCount();
    out << shown << ": " << pageCount << " pages\n";
    std::set<std::string> names;
    for (; p < pageCount; ++p) {
      const size_t at = reader.position();
      const TablePage& page = pages.readPage();
      printPage(page, page.schema != nullptr, out);
      // The game keeps the first page of a name and reads no further in that file.
      if (!names.insert(page.name).second)
        return refuse("page " + page.name, at,
                      fmt::format("an earlier page has this name; the game reads no page from "
                                  "here on ({} of {} pages left unread)",
                                  pageCount - p, pageCount));
      if (!TablePageReader::readsOn(page) && p + 1 < pageCount)
        return refuse(fmt::format("page {}", p + 2), reader.position(),
                      fmt::format("page {} has no rows, and the game reads no page after one "
                                  "without rows ({} of {} pages left unread)",
                                  page.name, pageCount - p - 1, pageCount));
    }
  } catch (const std::exception& e) {
    if (pages.part() > TablePageReader::Part::RowCount)
      printPage(pages.page(), pages.part() == TablePageReader::Part::Row, out);
    return refuse(partText(pages, p), pages.partStart(), e.what());
  }
  if (reader.remaining() > 0)
    return refuse("the end of the file", reader.position(),
                  fmt::format("{} bytes after the last page", reader.remaining()));
  return 0;
}

}  // namespace tl
