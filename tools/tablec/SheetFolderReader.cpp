/*
 * Builds a workbook from a folder of tab-separated text files. read() follows the manifest line by
 * line, and the sheets keep that order; each file's bytes go to parseSheet(), which checks the
 * encoding and splits them into cells. Input that cannot be used ends the read with a
 * WorkbookError naming the place, while a sheet file the manifest leaves out only causes a
 * warning.
 */
#include "tablec/SheetFolderReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "tablec/WorkbookError.h"
#include "util/BaseDebug.h"

namespace fs = std::filesystem;

namespace tl {

namespace {

// Binary mode keeps CR bytes for the parser to deal with. An empty file gives an empty string, as
// copying nothing sets the failure flag on the output stream and not on the checked one.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  if (!in || in.bad()) throw WorkbookError(path.string() + ": cannot be read");
  return std::move(bytes).str();
}

// Counts from 1. A newline at pos itself still belongs to the line it ends.
int lineAt(std::string_view text, size_t pos) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + pos, '\n'));
}

// The offset of the first byte that does not begin a well-formed UTF-8 sequence, or npos.
size_t invalidUtf8At(std::string_view s) {
  // The smallest code point for each sequence length, indexed by that length. Anything lower is an
  // overlong form: C0 AF decodes to 0x2F, below 0x80, and is refused.
  static constexpr unsigned kMinCodePoint[] = {0, 0, 0x80, 0x800, 0x10000};
  for (size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    int len = 1;
    unsigned cp = lead;
    if (lead >= 0x80) {
      if ((lead >> 5) == 0x6) {
        len = 2, cp = lead & 0x1F;
      } else if ((lead >> 4) == 0xE) {
        len = 3, cp = lead & 0x0F;
      } else if ((lead >> 3) == 0x1E) {
        len = 4, cp = lead & 0x07;
      } else {
        // A continuation byte without a lead, or a lead of F8 and above.
        return i;
      }
      if (i + len > s.size()) return i;
      for (int k = 1; k < len; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) return i;
        // Each following byte adds six bits: E4 B8 AD goes from 0x4 to 0x138 to 0x4E2D.
        cp = (cp << 6) | (next & 0x3F);
      }
      if (cp < kMinCodePoint[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
    }
    i += len;
  }
  return std::string_view::npos;
}

// The text without its byte-order mark. Sheets exported in a legacy code page (GBK, UTF-16) are
// refused here rather than shipped as garbled text.
std::string_view utf8Text(std::string_view text, const std::string& file) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (const size_t bad = invalidUtf8At(text); bad != std::string_view::npos)
    throw WorkbookError(
        fmt::format("{}: line {}: not UTF-8 text (save it as UTF-8)", file, lineAt(text, bad)));
  return text;
}

// Strips CR as well, so a manifest with CRLF line ends gives clean names. The result points into
// the caller's text.
std::string_view trim(std::string_view s) {
  const size_t begin = s.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

}  // namespace

// Each round of the loop reads one field, stores it, then steps over the tab or newline behind it.
// Rows and columns count from 1.
Worksheet SheetFolderReader::parseSheet(std::string name, std::string_view text,
                                        const std::string& file) {
  text = utf8Text(text, file);
  Worksheet sheet;
  sheet.name = std::move(name);
  const size_t n = text.size();
  // A CR ends a line only before a newline or at the end of the text; elsewhere it is ordinary
  // content.
  const auto lineEndAt = [&](size_t i) {
    return i == n || text[i] == '\n' || (text[i] == '\r' && (i + 1 == n || text[i + 1] == '\n'));
  };
  int row = 1;
  int col = 1;
  size_t i = 0;
  while (i < n) {
    std::string field;
    if (text[i] == '"') {
      // The opening quote's place is kept so that an unclosed field is reported where it began,
      // not at the end of the file.
      const size_t start = i++;
      for (;;) {
        if (i == n)
          throw WorkbookError(
              fmt::format("{}: line {}: the quoted field of column {} is not closed", file,
                          lineAt(text, start), col));
        if (text[i] == '"') {
          // A doubled quote stands for one, so "a""b" is read as a"b.
          if (i + 1 < n && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        // A CRLF inside quotes is stored as a single newline.
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        field += text[i++];
      }
      if (!lineEndAt(i) && text[i] != '\t')
        throw WorkbookError(fmt::format("{}: line {}: text after the closing quote of column {}",
                                        file, lineAt(text, i), col));
    } else {
      // A quote further inside an unquoted field is plain text. The last field may have no
      // separator behind it, hence the limit to n.
      const size_t end = std::min(text.find_first_of("\t\n", i), n);
      field.assign(text.substr(i, end - i));
      if (field.ends_with('\r') && (end == n || text[end] == '\n')) field.pop_back();
      i = end;
    }
    sheet.setCell(row, col, std::move(field));

    if (i < n && text[i] == '\r') ++i;  // the CR of a CRLF after a quoted field
    if (i == n) break;
    if (text[i] == '\t') {
      ++col;
    } else {
      ++row;
      col = 1;
    }
    // After a final newline this reaches n and the loop ends, so no extra empty row is stored.
    ++i;
  }
  return sheet;
}

Workbook SheetFolderReader::read(const std::string& folder) {
  const fs::path dir(folder);
  const fs::path manifest = dir / kManifest;
  std::error_code ec;
  if (!fs::is_regular_file(manifest, ec))
    throw WorkbookError(folder + ": has no manifest " + std::string(kManifest) +
                        " listing its sheets");
  // Must stay alive through the loop, because rest only points into it.
  const std::string manifestText = readFile(manifest);
  std::string_view rest = utf8Text(manifestText, manifest.string());

  Workbook book{folder, {}};
  std::set<std::string> listed;
  // Blank lines are skipped but still counted, so messages give the manifest's real line numbers.
  for (int line = 1; !rest.empty(); ++line) {
    const size_t eol = std::min(rest.find('\n'), rest.size());
    const std::string name(trim(rest.substr(0, eol)));
    // The last line may lack a newline; without the limit the prefix would run one past the end.
    rest.remove_prefix(std::min(eol + 1, rest.size()));
    if (name.empty()) continue;
    const std::string where = fmt::format("{}: line {}: ", manifest.string(), line);
    // A name becomes part of a path, so separators and dot names are refused to keep it a file
    // directly in this folder.
    if (name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
      throw WorkbookError(where + "\"" + name + "\" cannot be a sheet name");
    const fs::path sheetFile = dir / (name + std::string(kSheetSuffix));
    if (!fs::is_regular_file(sheetFile, ec))
      throw WorkbookError(where + "sheet " + name + " has no file " + sheetFile.string());
    book.sheets.push_back(parseSheet(name, readFile(sheetFile), sheetFile.string()));
    listed.insert(name);
  }

  // A sheet file left out of the manifest is most likely forgotten, not meant to be dropped.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    const fs::path& p = entry.path();
    if (p.extension() == kSheetSuffix && !listed.contains(p.stem().string()))
      BaseDebug::printWarning(p.string() + " is not listed in " + manifest.string() +
                              " and is not built");
  }
  return book;
}

}  // namespace tl
