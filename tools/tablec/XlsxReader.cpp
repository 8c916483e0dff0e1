/*
 * Turns a zip package of XML parts into a Workbook whose cells are all texts. The static read
 * opens the archive, and readWorkbook follows relationships from the package to the workbook part
 * and on to each worksheet, which readSheet turns into a grid. Bytes come through readPart, which
 * checks size and checksum, and then through parseXml. The shared strings are state of the reader:
 * readWorkbook must note their part name before the first sheet is read, and the first cell that
 * needs them loads them for all sheets. Damage found on the way is raised by fail, so a half-read
 * workbook is not returned.
 */
#include "tablec/XlsxReader.h"

#include <zip.h>

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <map>
#include <pugixml.hpp>
#include <string_view>

#include "tablec/WorkbookError.h"

namespace tl {

namespace {

// The limits of the file format; anything beyond is damage, not content.
constexpr int kMaxRows = 1048576;
// The last column is XFD, (24 * 26 + 6) * 26 + 4 = 16384, so three letters are enough but not all
// three-letter names are in range: XFE would be 16385.
constexpr int kMaxCols = 16384;
// No spreadsheet of ours comes near this; a larger part is refused before it is allocated.
constexpr zip_uint64_t kMaxPartBytes = 256u << 20;

// Element and attribute names compared without their namespace prefix ("x:sheet" is "sheet").
std::string_view localName(std::string_view name) {
  const size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Gives a null node when there is no such child. A null node has no children either, so calls can
// be nested and only the final result needs a test.
pugi::xml_node firstChild(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_node child : node.children())
    if (localName(child.name()) == name) return child;
  return {};
}

// The attribute's value, or nullptr when the element has none of that name.
const char* attr(pugi::xml_node node, std::string_view name) {
  // The pointer belongs to the document and is good only while that document lives.
  for (pugi::xml_attribute a : node.attributes())
    if (localName(a.name()) == name) return a.value();
  return nullptr;
}

bool endsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// All character data directly inside the element (text and CDATA sections).
std::string nodeText(pugi::xml_node node) {
  std::string out;
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
  return out;
}

// Handles code points up to 0xFFFF, which is all that the four hex digits read by decodeEscapes
// can hold; surrogates are kept out by that caller. For example 0x20AC becomes the bytes E2 82 AC.
void appendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Spreadsheet programs write characters that XML cannot hold (a carriage return, say) as
// "_xHHHH_", and a literal "_x" as "_x005F_x".
std::string decodeEscapes(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    unsigned cp = 0;
    // An escape is exactly seven characters, and anything that does not fit the pattern is copied
    // as it stands. Decoding moves past the whole escape, so its result is not looked at again:
    // "_x005F_x000D_" gives "_" and then the plain "x000D_", which is the literal text "_x000D_".
    if (s[i] == '_' && i + 7 <= s.size() && s[i + 1] == 'x' && s[i + 6] == '_') {
      const auto res = std::from_chars(s.data() + i + 2, s.data() + i + 6, cp, 16);
      // All four digits must be used, so "_x00G0_" stays text. Surrogate halves also stay text,
      // since they have no valid UTF-8 form.
      if (res.ec == std::errc() && res.ptr == s.data() + i + 6 && (cp < 0xD800 || cp > 0xDFFF)) {
        appendUtf8(out, cp);
        i += 7;
        continue;
      }
    }
    out += s[i++];
  }
  return out;
}

// A string item: its plain text, or its rich-text runs joined (phonetic runs left out).
std::string richText(pugi::xml_node item) {
  std::string out;
  for (pugi::xml_node child : item.children()) {
    const std::string_view name = localName(child.name());
    if (name == "t") out += nodeText(child);
    if (name == "r") out += nodeText(firstChild(child, "t"));
  }
  // A null item yields an empty string, so an inline string cell without its "is" element is
  // simply empty.
  return decodeEscapes(out);
}

template <class T>
std::optional<T> parseWhole(std::string_view s) {
  // The number must fill the whole text: spaces, a leading plus, trailing characters, an empty
  // text and values out of range for T all give none.
  T v{};
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<int> parseRowNumber(std::string_view s) {
  const std::optional<int> row = parseWhole<int>(s);
  if (!row || *row < 1 || *row > kMaxRows) return std::nullopt;
  return row;
}

// "AB12" → (12, 28).
std::optional<std::pair<int, int>> parseCellRef(std::string_view ref) {
  size_t i = 0;
  int col = 0;
  // Letters are digits of base 26 that run from 1 to 26: for "AB", A gives 1 and B gives 1 * 26 +
  // 2 = 28. Up to four letters are taken so that a fourth one shows as i > 3 and is refused, while
  // col cannot overflow on a long run of letters.
  while (i < ref.size() && i < 4 && ref[i] >= 'A' && ref[i] <= 'Z')
    col = col * 26 + (ref[i++] - 'A' + 1);
  if (i == 0 || i > 3 || col > kMaxCols) return std::nullopt;
  const std::optional<int> row = parseRowNumber(ref.substr(i));
  if (!row) return std::nullopt;
  return std::pair{*row, col};
}

// The stored number as the shortest decimal text that reads back as the same double, in plain
// notation: a table cell of 1000000 must stay an int text, not "1e+06".
std::optional<std::string> numberText(std::string_view stored) {
  const std::optional<double> v = parseWhole<double>(stored);
  // The parser also accepts "inf" and "nan", which have no decimal text, hence the test for
  // finite. A stored "1E+06" comes out as "1000000" and "1.50" as "1.5".
  if (!v || !std::isfinite(*v)) return std::nullopt;
  char buf[400];  // enough for any double in fixed notation
  const auto res = std::to_chars(buf, buf + sizeof buf, *v, std::chars_format::fixed);
  if (res.ec != std::errc()) return std::nullopt;
  return std::string(buf, res.ptr);
}

std::string partDir(const std::string& part) {
  const size_t slash = part.rfind('/');
  // Keeps the slash, so a file name can be appended directly: "xl/workbook.xml" gives "xl/", and a
  // part at the top gives an empty string.
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship target resolved against the folder of the part that names it.
std::string resolvePart(const std::string& baseDir, std::string_view target) {
  // A target with a leading slash counts from the package root. Otherwise "worksheets/sheet1.xml"
  // named by a part in "xl/" becomes "xl/worksheets/sheet1.xml".
  const std::string joined =
      target.starts_with('/') ? std::string(target.substr(1)) : baseDir + std::string(target);
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= joined.size()) {
    size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    const std::string piece = joined.substr(start, end - start);
    if (piece == "..") {
      // A ".." with nothing left to remove is dropped, so the result cannot climb above the
      // package root.
      if (!parts.empty()) parts.pop_back();
    } else if (!piece.empty() && piece != ".") {
      parts.push_back(piece);
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

// The relationships part of a part: "xl/workbook.xml" → "xl/_rels/workbook.xml.rels".
std::string relsPartOf(const std::string& part) {
  // An empty part stands for the package itself and gives "_rels/.rels", which is what
  // readWorkbook asks for first.
  const std::string dir = partDir(part);
  return dir + "_rels/" + part.substr(dir.size()) + ".rels";
}

}  // namespace

void XlsxReader::ZipCloser::operator()(zip* archive) const {
  // Closes the archive without writing anything back, which suits one opened read-only.
  zip_discard(archive);
}

Workbook XlsxReader::read(const std::string& path) {
  return XlsxReader(path).readWorkbook();
}

XlsxReader::XlsxReader(std::string path) : mPath(std::move(path)) {
  int error = 0;
  mZip.reset(zip_open(mPath.c_str(), ZIP_RDONLY, &error));
  if (!mZip) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, error);
    // The message is copied because its text belongs to ze and goes away with zip_error_fini.
    const std::string why = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    throw WorkbookError(mPath + ": cannot be opened as an .xlsx workbook (" + why + ")");
  }
}

void XlsxReader::fail(const std::string& part, const std::string& what) const {
  throw WorkbookError(mPath + ": part " + part + ": " + what);
}

std::optional<std::string> XlsxReader::readPart(const std::string& name) const {
  // Part names are matched without regard to case, so a relationship target may differ from the
  // archive entry in case alone.
  const zip_int64_t index = zip_name_locate(mZip.get(), name.c_str(), ZIP_FL_NOCASE);
  if (index < 0) return std::nullopt;
  zip_stat_t st;
  zip_stat_init(&st);
  // The size must be known here, as it is both checked against the limit and used to allocate the
  // buffer.
  if (zip_stat_index(mZip.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    fail(name, std::string("cannot be read (") + zip_strerror(mZip.get()) + ")");
  if (st.size > kMaxPartBytes) fail(name, fmt::format("is too large ({} bytes)", st.size));
  zip_file_t* file = zip_fopen_index(mZip.get(), index, 0);
  if (!file) fail(name, std::string("cannot be read (") + zip_strerror(mZip.get()) + ")");
  std::string bytes(st.size, '\0');
  zip_uint64_t got = 0;
  bool ok = true;
  while (ok && got < st.size) {
    // One read may deliver fewer bytes than asked for, so the loop goes on until the declared size
    // is reached. A result of 0 before that means the entry ends early, and a negative one is an
    // error; both count as damage.
    const zip_int64_t n = zip_fread(file, bytes.data() + got, st.size - got);
    ok = n > 0;
    if (ok) got += n;
  }
  // One more read reaches the end of the entry, where its checksum is verified.
  char probe;
  ok = ok && zip_fread(file, &probe, 1) == 0;
  // Fetched before zip_fclose, because the text belongs to the open file. Failing is also left
  // until after the close so that the throw does not leak the handle.
  const std::string why = ok ? "" : zip_file_strerror(file);
  zip_fclose(file);
  if (!ok) fail(name, "is damaged (" + why + ")");
  return bytes;
}

std::string XlsxReader::requirePart(const std::string& name) const {
  std::optional<std::string> bytes = readPart(name);
  if (!bytes) fail(name, "is missing");
  return std::move(*bytes);
}

pugi::xml_document XlsxReader::parseXml(const std::string& part, const std::string& bytes) const {
  pugi::xml_document doc;
  // Whitespace-only text is kept, otherwise a cell holding just a space would lose it. The price
  // is that text nodes also appear between elements, which is why loops over children test names
  // first. The document makes its own copy of the bytes, so callers may pass a temporary.
  const pugi::xml_parse_result res =
      doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!res)
    fail(part,
         fmt::format("is not well-formed XML ({} at byte {})", res.description(), res.offset));
  return doc;
}

std::map<std::string, XlsxReader::Relationship> XlsxReader::readRelationships(
    const std::string& part) const {
  const std::string relsPart = relsPartOf(part);
  const pugi::xml_document doc = parseXml(relsPart, requirePart(relsPart));
  std::map<std::string, Relationship> rels;
  for (pugi::xml_node rel : firstChild(doc, "Relationships").children()) {
    if (localName(rel.name()) != "Relationship") continue;
    const char* id = attr(rel, "Id");
    const char* target = attr(rel, "Target");
    if (!id || !target) fail(relsPart, "has a relationship without Id or Target");
    const char* mode = attr(rel, "TargetMode");
    // External targets lie outside the archive and must not be resolved as part names.
    if (mode && std::string_view(mode) == "External") continue;
    const char* type = attr(rel, "Type");
    // A missing type is stored as empty and matches none of the type tests, so the relationship is
    // passed over later. If an id occurs twice, the last one counts.
    rels[id] = {type ? type : "", resolvePart(partDir(part), target)};
  }
  return rels;
}

Workbook XlsxReader::readWorkbook() {
  // The package's own relationships ("_rels/.rels") name the workbook part.
  std::string workbookPart;
  // Types are compared by their ending because the URI in front of it differs between the
  // transitional and the strict variant of the format.
  for (const auto& [id, rel] : readRelationships(""))
    if (endsWith(rel.type, "/officeDocument")) workbookPart = rel.target;
  if (workbookPart.empty()) fail("_rels/.rels", "names no workbook part");

  const std::map<std::string, Relationship> rels = readRelationships(workbookPart);
  for (const auto& [id, rel] : rels)
    if (endsWith(rel.type, "/sharedStrings")) mSharedStringsPart = rel.target;

  const pugi::xml_document doc = parseXml(workbookPart, requirePart(workbookPart));
  const pugi::xml_node sheets = firstChild(firstChild(doc, "workbook"), "sheets");
  if (!sheets) fail(workbookPart, "has no sheet list");

  Workbook book{mPath, {}};
  for (pugi::xml_node sheet : sheets.children()) {
    if (localName(sheet.name()) != "sheet") continue;
    const char* name = attr(sheet, "name");
    // Whole local names are compared, so this finds "r:id" and not "sheetId", whatever prefix the
    // file uses.
    const char* id = attr(sheet, "id");  // r:id
    if (!name || !id) fail(workbookPart, "has a sheet without a name or relationship id");
    const auto rel = rels.find(id);
    if (rel == rels.end())
      fail(workbookPart, std::string("sheet ") + name + " refers to relationship " + id +
                             ", which " + relsPartOf(workbookPart) + " does not have");
    // Chart sheets and the like hold no cells.
    if (!endsWith(rel->second.type, "/worksheet")) continue;
    book.sheets.push_back(readSheet(name, rel->second.target));
  }
  return book;
}

const std::vector<std::string>& XlsxReader::sharedStrings(const std::string& sheetPart,
                                                          const std::string& cellRef) {
  // The list is not replaced once loaded, so the returned reference stays good as long as the
  // reader does.
  if (mSharedStrings) return *mSharedStrings;
  const std::optional<std::string> bytes =
      mSharedStringsPart.empty() ? std::nullopt : readPart(mSharedStringsPart);
  // A missing part is an error only here, when a cell asks for it; a workbook without shared
  // string cells reads well without one.
  if (!bytes)
    fail(sheetPart,
         "cell " + cellRef + " refers to a shared string, but the shared strings part " +
             (mSharedStringsPart.empty() ? "is not declared" : mSharedStringsPart + " is missing"));
  const pugi::xml_document doc = parseXml(mSharedStringsPart, *bytes);
  std::vector<std::string> strings;
  // Empty items are pushed too, since cells refer to strings by position and a skipped item would
  // shift all later ones.
  for (pugi::xml_node item : firstChild(doc, "sst").children())
    if (localName(item.name()) == "si") strings.push_back(richText(item));
  return mSharedStrings.emplace(std::move(strings));
}

Worksheet XlsxReader::readSheet(std::string name, const std::string& part) {
  const pugi::xml_document doc = parseXml(part, requirePart(part));
  Worksheet sheet;
  sheet.name = std::move(name);
  const std::string where = "sheet " + sheet.name + ", ";

  // Rows and cells may leave out their position; they then follow the one before.
  int rowNo = 0;
  for (pugi::xml_node row : firstChild(firstChild(doc, "worksheet"), "sheetData").children()) {
    if (localName(row.name()) != "row") continue;
    const char* rowAttr = attr(row, "r");
    // With rows numbered 3, unnumbered, 7, the unnumbered one becomes 4.
    const std::optional<int> r = rowAttr ? parseRowNumber(rowAttr) : std::optional(rowNo + 1);
    if (!r) fail(part, where + "\"" + rowAttr + "\" is not a row number");
    rowNo = *r;
    int colNo = 0;
    for (pugi::xml_node c : row.children()) {
      if (localName(c.name()) != "c") continue;
      std::pair<int, int> pos{rowNo, colNo + 1};
      if (const char* refAttr = attr(c, "r")) {
        const std::optional<std::pair<int, int>> ref = parseCellRef(refAttr);
        if (!ref) fail(part, where + "\"" + refAttr + "\" is not a cell reference");
        pos = *ref;
      }
      // Only a position that was counted on can fail this, such as a cell without a reference
      // after XFD; parseCellRef has already limited the written ones.
      if (pos.second > kMaxCols)
        fail(part, fmt::format("{}row {} has too many cells", where, rowNo));
      // The next cell without a reference continues from here: after A5 and C5 it lands in column
      // 4.
      colNo = pos.second;
      // Rebuilt from the position so that messages can name cells that carry no reference of their
      // own.
      const std::string ref = fmt::format("{}{}", ExcelBuilder::columnName(pos.second), pos.first);

      const char* typeAttr = attr(c, "t");
      // A cell without a type attribute is a number by the format's rules.
      const std::string_view type = typeAttr ? typeAttr : "n";
      const std::string stored = nodeText(firstChild(c, "v"));
      std::string text;
      if (type == "inlineStr") {
        text = richText(firstChild(c, "is"));
      } else if (stored.empty()) {
        // a cell with a format but no value
      } else if (type == "s") {
        const std::optional<size_t> index = parseWhole<size_t>(stored);
        // Loaded before the index is judged, so that the message can say how many strings there
        // are.
        const std::vector<std::string>& strings = sharedStrings(part, ref);
        if (!index || *index >= strings.size())
          fail(part, fmt::format("{}cell {} refers to shared string {}, but there are {}", where,
                                 ref, stored, strings.size()));
        text = strings[*index];
      } else if (type == "b") {
        if (stored != "0" && stored != "1")
          fail(part, where + "cell " + ref + " holds the boolean \"" + stored + "\"");
        text = stored == "1" ? "True" : "False";
      } else if (type == "n") {
        std::optional<std::string> number = numberText(stored);
        if (!number) fail(part, where + "cell " + ref + " holds the number \"" + stored + "\"");
        text = std::move(*number);
      } else if (type == "str" || type == "e" || type == "d") {
        text = decodeEscapes(stored);  // a formula's text result, an error value, a date text
      } else {
        // An unknown type stops the read, as skipping the cell would silently lose its content.
        fail(part, where + "cell " + ref + " has the unknown type \"" + std::string(type) + "\"");
      }
      // Also reached with an empty text, for cells that carry only a format.
      sheet.setCell(pos.first, pos.second, std::move(text));
    }
  }
  return sheet;
}

}  // namespace tl
