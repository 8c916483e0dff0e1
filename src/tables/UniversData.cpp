// UniversData: decoding a row straight into its block, the typed getters over the block, the
// spreadsheet rows of the builder, reference resolution and writing.
//
// Block layout (offsets from the block's start, which is 8-aligned in the page's arena):
//   fixed part   every fixed-size value at its column's offset, then the 4-byte data offsets of
//                the variable-size columns and the block's total size (PageSchema's layout);
//   data part    per variable-size column, in column order, aligned to its elements:
//     texts        u32 length, bytes
//     arrays       u32 count, elements (bools as 0/1 bytes)
//     string[]     u32 count, u32 end of each text, the texts' bytes
//     int/float[][] u32 count, u32 end of each inner list (in elements), all elements
//     string[][]   u32 count, one StringListView per inner list, then per inner list its ends
//                  and bytes (the views point into the block, which never moves)
// A data offset of 0 is none.
//
// Sections: block access · decoding · construction · getters · values · references · writing
#include "tables/UniversData.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include <fmt/format.h>

#include "tables/ExcelTools.h"
#include "util/BaseDebug.h"
#include "util/Errors.h"
#include "util/MyTools.h"

namespace tl {

using Codec = PageSchema::Codec;

// A loaded table holds one row object per row; they stay this small.
static_assert(sizeof(UniversData) <= 32);

// Data that few rows need, kept behind one pointer so that a row without it stays small. The
// spreadsheet constructor fills cells, and initDic fills refs for rows that have a block.
struct UniversData::Extra {
  // A spreadsheet row's converted cells, by column.
  std::vector<Value> cells;
  // The resolved page references (column, rows; one row for a single reference), in the order
  // initDic reached them.
  std::vector<std::pair<int, std::vector<const UniversData*>>> refs;
};

// ---- block access ----------------------------------------------------------------------------

namespace {

// Vectors are copied from the file as 12 raw bytes and viewed in place, so the type must have no
// padding. With alignment 4 a list of them can start right behind its 4-byte count.
static_assert(sizeof(Vector3) == 12 && alignof(Vector3) == 4);
// Bool lists are stored as bytes and handed out as a span of bool, which needs one byte per
// element.
static_assert(sizeof(bool) == 1);

// Rounds v up to a multiple of a, which must be a power of two for the mask to work: alignUp(13,
// 8) is 20 with its low three bits cleared, so 16.
constexpr size_t alignUp(size_t v, size_t a) {
  return (v + a - 1) & ~(a - 1);
}

// Copies the bytes out instead of casting the pointer, so it works at any address and whatever
// type was written there. decodeRow and placeViews rely on this when they pass numbers through the
// places of later objects.
template <class T>
T load(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class T>
void store(char* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// Copies n bytes from src, which has srcRoom readable bytes, to dst, which has dstRoom writable
// bytes. Most texts and lists of a table are under 32 bytes: they are copied by one or two
// 16-byte moves (the first may run past n into room that is free or read on), instead of a call
// to memcpy with a length it must dispatch on.
[[gnu::always_inline]] inline void copyBytes(char* dst, size_t dstRoom, const char* src,
                                             size_t srcRoom, size_t n) {
  // For 5 bytes this moves 16, and the 11 surplus bytes land behind the text. The block must
  // therefore be filled front to back: nothing behind dst + n may hold data yet.
  if (n <= 16 && dstRoom >= 16 && srcRoom >= 16) {
    std::memcpy(dst, src, 16);
  } else if (n >= 16 && n <= 32) {
    // The two moves may overlap. For 20 bytes they cover 0 to 15 and 4 to 19, which is exactly the
    // range and touches nothing beyond it.
    std::memcpy(dst, src, 16);
    std::memcpy(dst + n - 16, src + n - 16, 16);
  } else {
    // Left for copies over 32 bytes and for short ones too close to the end of either buffer for a
    // full 16-byte move.
    std::memcpy(dst, src, n);
  }
}

// Matches the exact lower-case word only, so "nullable" or "NULL" stays a text. The size is tested
// first, which keeps memcmp within the view.
[[gnu::always_inline]] inline bool isNullText(std::string_view s) {
  return s.empty() || (s.size() == 4 && std::memcmp(s.data(), "null", 4) == 0);
}

// The returned view points into the block and has no terminating zero, so it must not be passed on
// as a C string. Offset 0 gives an empty view, which looks the same as a stored empty text.
std::string_view textAt(const char* b, uint32_t at) {
  if (!at) return {};
  return {b + at + 4, load<uint32_t>(b + at)};
}

// The elements begin at the first aligned offset behind the count, the same rounding decodeRow
// gets from its two take calls. An int64_t list at offset 16 has its count in bytes 16 to 19 and
// its elements from 24. Both sides must change together.
template <class T>
std::span<const T> numbersAt(const char* b, uint32_t at) {
  if (!at) return {};
  const uint32_t n = load<uint32_t>(b + at);
  return {std::launder(reinterpret_cast<const T*>(b + alignUp(at + 4, alignof(T)))), n};
}

// For the texts "ab" and "cde" the count is 2, the ends are 2 and 5, and the characters start at +
// 12. Text i runs from the end before it (0 for the first) to its own end.
StringListView stringsAt(const char* b, uint32_t at) {
  if (!at) return {};
  const uint32_t n = load<uint32_t>(b + at);
  const auto* ends = std::launder(reinterpret_cast<const uint32_t*>(b + at + 4));
  return {n, ends, b + at + 4 + 4 * size_t{n}};
}

// The elements follow the ends without rounding, which holds for the 4-byte int and float it is
// used with. The lists {1,2}, {} and {3} have the ends 2, 2 and 3.
template <class T>
List2View<T> list2At(const char* b, uint32_t at) {
  if (!at) return {};
  const uint32_t n = load<uint32_t>(b + at);
  const auto* ends = std::launder(reinterpret_cast<const uint32_t*>(b + at + 4));
  return {n, ends, std::launder(reinterpret_cast<const T*>(b + at + 4 + 4 * size_t{n}))};
}

// Usable only after placeViews has run on the block; until then the places hold plain offsets and
// not StringListView objects.
StringList2View strings2At(const char* b, uint32_t at) {
  if (!at) return {};
  const uint32_t n = load<uint32_t>(b + at);
  const char* views = b + alignUp(at + 4, alignof(StringListView));
  return StringList2View({std::launder(reinterpret_cast<const StringListView*>(views)), n});
}

}  // namespace

// The column's type text is the page name, with "[]" behind it for a list: "Skill[]" refers to the
// page "Skill". A type without brackets comes back unchanged.
std::string PageSchema::referencedPage(int column) const {
  std::string type = mTypes[column];
  for (size_t at; (at = type.find("[]")) != std::string::npos;) type.erase(at, 2);
  return type;
}

std::vector<std::string> StringListView::toVector() const {
  std::vector<std::string> out;
  out.reserve(mCount);
  for (std::string_view s : *this) out.emplace_back(s);
  return out;
}

// Needs a row with a block and a column index already checked. T must have the width the column's
// codec stores, as nothing here compares them.
template <class T>
T UniversData::fixedAt(int column) const {
  return load<T>(mBlock + mSchema->mLayout[column]);
}

uint32_t UniversData::dataAt(int column) const {
  return fixedAt<uint32_t>(column);
}

// Keeps a missing column apart from an empty value: the first throws in column(), the second
// returns offset 0, which the At functions turn into an empty view.
uint32_t UniversData::dataOf(IO_PARAM_TYPE tag, std::string_view name, std::string_view getter,
                             bool log) const {
  return dataAt(column(tag, name, getter, log));
}

// ---- decoding --------------------------------------------------------------------------------

// A row is decoded in one pass straight into the free space of the page's arena, its size not
// known in advance; every count is checked against the bytes left before room is made for it.
char* UniversData::decodeRow(const PageSchema& s, BinaryReader& reader) {
  // Writes into the block go through char*, which may alias anything reachable; a local copy
  // of the reader (and of the layout's pointers) lets them stay in registers.
  BinaryReader r = reader;
  const Codec* const codecs = s.mCodecs.data();
  const uint32_t* const layout = s.mLayout.data();
  const int columns = s.columnCount();
  // The data part starts behind the fixed part. A variable-size column has its own 4-byte offset
  // there, so real data cannot start at 0 and that offset is free to mean none.
  size_t cursor = s.mFixedBytes;
  char* base = s.mArena.reserve(0, cursor);
  size_t room = s.mArena.reserved();
  // Hands out the next n bytes at the wanted alignment and returns an offset, since a pointer
  // would go stale when the row moves. With the cursor at 13, take(4, 4) returns 16 and leaves the
  // cursor at 20.
  auto take = [&](size_t n, size_t align) __attribute__((always_inline)) {
    const size_t at = alignUp(cursor, align);
    cursor = at + n;
    if (cursor > room) [[unlikely]] {
      base = s.mArena.reserve(at, cursor);
      room = s.mArena.reserved();
    }
    return at;
  };
  // base is read at each write: take() may have moved the row to a new chunk.
  auto put32 = [&](size_t at, size_t v) __attribute__((always_inline)) {
    store(base + at, static_cast<uint32_t>(v));
  };
  // The source of a copy is followed by what the reader has left.
  auto copy = [&](size_t at, const char* src, size_t n) __attribute__((always_inline)) {
    copyBytes(base + at, room - at, src, n + r.remaining(), n);
  };
  auto bytes = [&](size_t at, size_t n) __attribute__((always_inline)) {
    copy(at, r.readSpan(n), n);
  };
  auto chars = [&](std::string_view sv) __attribute__((always_inline)) {
    const size_t at = take(sv.size(), 1);
    copy(at, sv.data(), sv.size());
  };
  // slot is the column's place in the fixed part and receives the offset of the text. With
  // noneForNull an empty text and "null" become offset 0; without it they are stored with lengths
  // 0 and 4, so they stay distinct from none.
  auto text = [&](uint32_t slot, bool noneForNull) __attribute__((always_inline)) {
    const std::string_view sv = r.readStringView();
    if (noneForNull && isNullText(sv)) return put32(slot, 0);
    const size_t at = take(4, 4);
    put32(at, sv.size());
    chars(sv);
    put32(slot, at);
  };
  // The unnamed pointer parameter only carries the element type. Three int64_t values with the
  // cursor at 44 put the count at 44 and the elements at 48, and leave the cursor at 72.
  auto numbers = [&]<class T>(uint32_t slot, T*) __attribute__((always_inline)) {
    // The count is checked against the bytes left at sizeof(T) each, so a damaged count cannot ask
    // for a huge block. Zero and negative counts become none.
    const int32_t n = r.readCount(sizeof(T));
    if (n <= 0) return put32(slot, 0);
    const size_t at = take(4, 4);
    const size_t elems = take(sizeof(T) * n, alignof(T));
    put32(at, n);
    bytes(elems, sizeof(T) * n);
    if constexpr (std::is_same_v<T, bool>) {
      // A bool object may hold only 0 or 1, and getBoolArray hands these bytes out as bool, so any
      // other non-zero byte becomes 1 here.
      for (int32_t i = 0; i < n; ++i) base[elems + i] = base[elems + i] != 0;
    }
    put32(slot, at);
  };
  // The table of ends is taken before the texts, as its size is known from the count. With the
  // cursor at 40, "ab" and "cde" give the count at 40, the ends 2 and 5 at 44 and 48, and the
  // characters from 52 to 56.
  auto strings = [&](uint32_t slot) __attribute__((always_inline)) {
    const int32_t n = r.readCount(1);
    if (n <= 0) return put32(slot, 0);
    const size_t at = take(4 + 4 * size_t(n), 4);
    put32(at, n);
    size_t end = 0;
    for (int32_t i = 0; i < n; ++i) {
      const std::string_view sv = r.readStringView();
      // Alignment 1 packs the texts without gaps; the ends would point wrong otherwise. An element
      // "null" is kept as a text here, unlike in a single string column.
      chars(sv);
      end += sv.size();
      put32(at + 4 + 4 * size_t(i), end);
    }
    put32(slot, at);
  };
  auto numbers2 = [&]<class T>(uint32_t slot, T*) __attribute__((always_inline)) {
    // An inner list takes at least the 4 bytes of its own count, which bounds the outer count.
    const int32_t n = r.readCount(4);
    if (n <= 0) return put32(slot, 0);
    const size_t at = take(4 + 4 * size_t(n), 4);
    put32(at, n);
    size_t end = 0;
    for (int32_t i = 0; i < n; ++i) {
      const int32_t k = r.readCount(sizeof(T));
      // An empty inner list stores no elements and repeats the end before it, so its range is
      // empty. end counts elements and not bytes.
      if (k > 0) {
        bytes(take(sizeof(T) * k, alignof(T)), sizeof(T) * k);
        end += k;
      }
      put32(at + 4 + 4 * size_t(i), end);
    }
    put32(slot, at);
  };
  // Each view's place holds (count, ends offset, chars offset) until placeViews.
  auto strings2 = [&](uint32_t slot) {
    const int32_t n = r.readCount(4);
    if (n <= 0) return put32(slot, 0);
    const size_t at = take(4, 4);
    put32(at, n);
    const size_t views = take(sizeof(StringListView) * n, alignof(StringListView));
    for (int32_t i = 0; i < n; ++i) {
      const size_t view = views + sizeof(StringListView) * i;
      const int32_t k = r.readCount(1);
      put32(view, std::max(k, 0));
      // The other two numbers of this view stay unwritten. placeViews tests the count first and
      // does not read them when it is 0.
      if (k <= 0) continue;
      const size_t ends = take(4 * size_t(k), 4);
      put32(view + 4, ends);
      // The characters start where the cursor stands right after the ends, so this has to be noted
      // before the first text moves it.
      put32(view + 8, cursor);
      size_t end = 0;
      for (int32_t j = 0; j < k; ++j) {
        const std::string_view sv = r.readStringView();
        chars(sv);
        end += sv.size();
        put32(ends + 4 * size_t(j), end);
      }
    }
    put32(slot, at);
  };

  // Columns are read in schema order, which must be the order of the values in the file: a value
  // read with the wrong width would shift everything behind it.
  for (int c = 0; c < columns; ++c) {
    const uint32_t at = layout[c];
    try {
      switch (codecs[c]) {
        case Codec::Bool:
          base[at] = r.readBool();
          break;
        case Codec::Byte:
          r.readBytes(base + at, 1);
          break;
        case Codec::Short:
          r.readBytes(base + at, 2);
          break;
        case Codec::Int:
        case Codec::Float:
        // A page reference is stored as its plain row index; initDic looks up the row later, when
        // the other pages can be asked for.
        case Codec::RowIndex:
          r.readBytes(base + at, 4);
          break;
        case Codec::Long:
          r.readBytes(base + at, 8);
          break;
        case Codec::Vector3:
          r.readBytes(base + at, 12);
          break;
        case Codec::String:
        case Codec::TextOrNone:
          text(at, true);
          break;
        case Codec::Text:
          text(at, false);
          break;
        case Codec::BoolArray:
          numbers(at, static_cast<bool*>(nullptr));
          break;
        case Codec::ByteArray:
          numbers(at, static_cast<int8_t*>(nullptr));
          break;
        case Codec::ShortArray:
          numbers(at, static_cast<int16_t*>(nullptr));
          break;
        case Codec::IntArray:
        case Codec::RowIndexArray:
          numbers(at, static_cast<int32_t*>(nullptr));
          break;
        case Codec::LongArray:
          numbers(at, static_cast<int64_t*>(nullptr));
          break;
        case Codec::FloatArray:
          numbers(at, static_cast<float*>(nullptr));
          break;
        case Codec::Vector3Array:
          numbers(at, static_cast<Vector3*>(nullptr));
          break;
        case Codec::StringArray:
          strings(at);
          break;
        case Codec::IntArray2:
          numbers2(at, static_cast<int32_t*>(nullptr));
          break;
        case Codec::FloatArray2:
          numbers2(at, static_cast<float*>(nullptr));
          break;
        case Codec::StringArray2:
          strings2(at);
          break;
      }
    } catch (const EndOfDataError& e) {
      // Adds the column's name to the reader's message, so a damaged row can be traced to the
      // value at which reading stopped.
      throw EndOfDataError(std::string(e.what()) + " 属性名:" + s.mNames[c]);
    }
  }
  // Offsets are stored in 32 bits, so a larger row could not be addressed. The offsets written
  // before this test may already be cut short, but the throw comes before the row is committed.
  if (cursor > std::numeric_limits<uint32_t>::max()) {
    throw EndOfDataError(fmt::format("UniversData 行数据过大:{}字节", cursor));
  }
  // The size is recorded for heapBytes. Rows without variable-size columns have no such field, as
  // their size is the fixed part.
  if (s.mHasVariable) put32(s.mSizeOffset, cursor);
  // The caller's reader advances only now. After a throw above it still stands at the start of the
  // row.
  reader = r;
  return s.mArena.commit(cursor);
}

// Turns the offsets that strings2 left in the view places into StringListView objects holding real
// pointers. It has to run on the committed block, because the row may still move while it is being
// decoded.
void UniversData::placeViews(const PageSchema& s, char* block) {
  for (int c = 0; c < s.columnCount(); ++c) {
    if (s.mCodecs[c] != Codec::StringArray2) continue;
    const uint32_t at = load<uint32_t>(block + s.mLayout[c]);
    if (!at) continue;
    const uint32_t n = load<uint32_t>(block + at);
    char* views = block + alignUp(at + 4, alignof(StringListView));
    for (uint32_t i = 0; i < n; ++i) {
      char* place = views + sizeof(StringListView) * i;
      // The numbers share their bytes with the view that is about to be built, so all of them are
      // loaded before the placement new overwrites them.
      const uint32_t count = load<uint32_t>(place);
      if (count == 0) {
        new (place) StringListView();
        continue;
      }
      const uint32_t ends = load<uint32_t>(place + 4);
      const uint32_t chars = load<uint32_t>(place + 8);
      new (place)
          StringListView(count, reinterpret_cast<const uint32_t*>(block + ends), block + chars);
    }
  }
}

// ---- construction ----------------------------------------------------------------------------

UniversData::UniversData(std::shared_ptr<const PageSchema> schema, BinaryReader& reader)
    : mSchema(std::move(schema)) {
  const PageSchema& s = *mSchema;
  // A row without columns keeps a null block, so the typed getters treat its columns as absent.
  if (s.columnCount() == 0) return;
  char* block = decodeRow(s, reader);
  if (s.mHasStringLists) placeViews(s, block);
  // Set last, after the views are in place. If decoding throws, no row object comes into being.
  mBlock = block;
}

UniversData::UniversData(std::shared_ptr<const PageSchema> schema,
                         const std::vector<std::optional<std::string>>& cells,
                         std::string& errorContext)
    : mSchema(std::move(schema)), mExtra(std::make_unique<Extra>()) {
  const PageSchema& s = *mSchema;
  mExtra->cells.reserve(s.columnCount());
  for (int c = 0; c < s.columnCount(); ++c) {
    // A row shorter than the schema and a cell without content are both refused. An empty text is
    // content and goes on to the conversion of its type.
    if (static_cast<size_t>(c) >= cells.size() || !cells[c]) {
      throw std::runtime_error("UniversData 构造时 内容为空！" + getFileAndPageStr());
    }
    const std::string& text = *cells[c];
    // On failure the context stays extended, so the builder's report names the cell.
    const size_t keep = errorContext.size();
    // The context is extended before the conversion and cut back to its old length after it, so it
    // names one cell at a time.
    errorContext += getFilePageAndPropertyStr(s.mNames[c]);
    Value value;
    switch (s.mCodecs[c]) {
      case Codec::RowIndex:
        value = FileContent::parseRowIndex(text);
        break;
      case Codec::RowIndexArray:
        // An empty or "null" cell leaves value as none, the same as a list with count 0 in a
        // loaded row. A cell "3|7" becomes the indices 3 and 7.
        if (!isNullText(text)) {
          if (auto list = MyTools::getIntArrayByStrArray(MyTools::splitStrToArray(text, "|"))) {
            value = std::move(*list);
          }
        }
        break;
      default:
        value = FileContent::getValue(s.mTypes[c], text);
        break;
    }
    mExtra->cells.push_back(std::move(value));
    errorContext.resize(keep);
  }
}

// Defined here and not in the class, because the owning pointer to Extra needs the complete type
// to destroy it, and Extra is defined in this file.
UniversData::~UniversData() = default;
UniversData::UniversData(UniversData&&) noexcept = default;
UniversData& UniversData::operator=(UniversData&&) noexcept = default;

// ---- getters ---------------------------------------------------------------------------------

void UniversData::absent(std::string_view getter, std::string_view name, bool log) const {
  // Leaves by throwing on every path. column() and the reference getters rely on that and go on to
  // use their index or pointer without another test.
  const std::string message = std::string(getter) + getFilePageAndPropertyStr(name);
  if (log) BaseDebug::printError(message);
  throw MissingKeyError(message);
}

int UniversData::column(IO_PARAM_TYPE tag, std::string_view name, std::string_view getter,
                        bool log) const {
  // Spreadsheet rows have no block and fill no typed maps.
  const int c = mBlock ? mSchema->find(tag, name) : -1;
  // The lookup takes type and name together, so an int column asked for through getLong is absent,
  // although a column of that name exists.
  if (c < 0) absent(getter, name, log);
  return c;
}

bool UniversData::getBool(std::string_view name) const {
  // For a row without a block column() throws while the index is being worked out, so the null
  // mBlock is not read.
  return mBlock[mSchema->mLayout[column(IO_PARAM_TYPE::Bool, name,
                                        "UniversData.getBool 未找到属性:", false)]] != 0;
}

int8_t UniversData::getByte(std::string_view name) const {
  return fixedAt<int8_t>(
      column(IO_PARAM_TYPE::Byte, name, "UniversData.getByte 未找到属性:", true));
}

int16_t UniversData::getShort(std::string_view name) const {
  return fixedAt<int16_t>(
      column(IO_PARAM_TYPE::Short, name, "UniversData.getShort 未找到属性:", true));
}

int32_t UniversData::GetInt(std::string_view name) const {
  return fixedAt<int32_t>(column(IO_PARAM_TYPE::Int, name, "UniversData.getInt 未找到属性:", true));
}

int64_t UniversData::getLong(std::string_view name) const {
  return fixedAt<int64_t>(
      column(IO_PARAM_TYPE::Long, name, "UniversData.getLong 未找到属性:", true));
}

float UniversData::getFloat(std::string_view name) const {
  return fixedAt<float>(
      column(IO_PARAM_TYPE::Float, name, "UniversData.getFloat 未找到属性:", true));
}

// The view points into the row's block and lasts as long as the block does. The list getters below
// return views of the same kind, while numbers and vectors are copied out.
std::string_view UniversData::getString(std::string_view name) const {
  return textAt(mBlock,
                dataOf(IO_PARAM_TYPE::String, name, "UniversData.getString 未找到属性:", true));
}

Vector3 UniversData::getVector3(std::string_view name) const {
  return fixedAt<Vector3>(
      column(IO_PARAM_TYPE::Vector3, name, "UniversData.getVector3 未找到属性:", true));
}

// Searches the few resolved columns in turn. Null means that initDic has not resolved this column,
// which differs from a resolved list without rows.
const std::vector<const UniversData*>* UniversData::resolvedAt(int column) const {
  if (!mExtra) return nullptr;
  for (const auto& [c, rows] : mExtra->refs) {
    if (c == column) return &rows;
  }
  return nullptr;
}

const UniversData* UniversData::getUnivers(std::string_view name) const {
  static constexpr std::string_view kGetter = "UniversData.getUnivers 未找到属性:";
  const auto* rows = resolvedAt(column(IO_PARAM_TYPE::Universal, name, kGetter, true));
  if (!rows) absent(kGetter, name, true);  // not resolved (yet)
  // A single reference has exactly one entry. It is null when the stored index was negative, so
  // callers must test the pointer.
  return rows->front();
}

std::span<const UniversData* const> UniversData::getUniversArray(std::string_view name) const {
  static constexpr std::string_view kGetter = "UniversData.getUniversArray 未找到属性:";
  const auto* rows = resolvedAt(column(IO_PARAM_TYPE::UniversalArray, name, kGetter, false));
  if (!rows) absent(kGetter, name, false);
  // The span points into the resolved list in mExtra. Running initDic again rebuilds those lists
  // and ends its validity. Entries can be null.
  return *rows;
}

std::span<const bool> UniversData::getBoolArray(std::string_view name) const {
  return numbersAt<bool>(
      mBlock, dataOf(IO_PARAM_TYPE::BoolArray, name, "UniversData.getBoolArray 未找到属性:", true));
}

std::span<const int8_t> UniversData::getByteArray(std::string_view name) const {
  return numbersAt<int8_t>(
      mBlock, dataOf(IO_PARAM_TYPE::ByteArray, name, "UniversData.getByteArray 未找到属性:", true));
}

std::span<const int16_t> UniversData::getShortArray(std::string_view name) const {
  return numbersAt<int16_t>(mBlock, dataOf(IO_PARAM_TYPE::ShortArray, name,
                                           "UniversData.getShortArray 未找到属性:", true));
}

std::span<const int32_t> UniversData::getIntArray(std::string_view name) const {
  return numbersAt<int32_t>(
      mBlock, dataOf(IO_PARAM_TYPE::IntArray, name, "UniversData.getIntArray 未找到属性:", true));
}

std::span<const int64_t> UniversData::getLongArray(std::string_view name) const {
  return numbersAt<int64_t>(
      mBlock, dataOf(IO_PARAM_TYPE::LongArray, name, "UniversData.getLongArray 未找到属性:", true));
}

std::span<const float> UniversData::getFloatArray(std::string_view name) const {
  return numbersAt<float>(mBlock, dataOf(IO_PARAM_TYPE::FloatArray, name,
                                         "UniversData.getFloatArray 未找到属性:", false));
}

StringListView UniversData::getStringArray(std::string_view name) const {
  return stringsAt(mBlock, dataOf(IO_PARAM_TYPE::StringArray, name,
                                  "UniversData.getStringArray 未找到属性:", false));
}

std::span<const Vector3> UniversData::getV3Array(std::string_view name) const {
  return numbersAt<Vector3>(mBlock, dataOf(IO_PARAM_TYPE::Vector3Array, name,
                                           "UniversData.getV3Array 未找到属性:", false));
}

List2View<int32_t> UniversData::getIntArray2(std::string_view name) const {
  return list2At<int32_t>(mBlock, dataOf(IO_PARAM_TYPE::IntArray2, name,
                                         "UniversData.getIntArray2 未找到属性:", false));
}

List2View<float> UniversData::getFloatArray2(std::string_view name) const {
  return list2At<float>(mBlock, dataOf(IO_PARAM_TYPE::FloatArray2, name,
                                       "UniversData.getFloatArray2 未找到属性:", false));
}

StringList2View UniversData::getStrArray2(std::string_view name) const {
  return strings2At(mBlock, dataOf(IO_PARAM_TYPE::StringArray2, name,
                                   "UniversData.getStrArray2 未找到属性:", false));
}

// Like the named getters below, a shortcut for one fixed column name. It throws without logging
// when the page has no such int column.
int32_t UniversData::getID() const {
  return fixedAt<int32_t>(
      column(IO_PARAM_TYPE::Int, ExcelParamName::paramID, "UniversData.getID 未找到属性:", false));
}

int32_t UniversData::GetPropertyType() const {
  return fixedAt<int32_t>(column(IO_PARAM_TYPE::Int, ExcelParamName::type,
                                 "UniversData.GetPropertyType 未找到属性:", false));
}

int32_t UniversData::getHP() const {
  return fixedAt<int32_t>(
      column(IO_PARAM_TYPE::Int, ExcelParamName::hp, "UniversData.getHP 未找到属性:", false));
}

int32_t UniversData::getAttack() const {
  return fixedAt<int32_t>(column(IO_PARAM_TYPE::Int, ExcelParamName::attack,
                                 "UniversData.getAttack 未找到属性:", false));
}

// Uses the same column name as getID but the string type, so which of the two works depends on the
// type the page gives that column.
std::string_view UniversData::getStringID() const {
  return textAt(mBlock, dataOf(IO_PARAM_TYPE::String, ExcelParamName::paramID,
                               "UniversData.getStringID 未找到属性:", false));
}

std::string_view UniversData::getName() const {
  return textAt(mBlock, dataOf(IO_PARAM_TYPE::String, ExcelParamName::name,
                               "UniversData.getName 未找到属性:", false));
}

std::string_view UniversData::getAnimName() const {
  return textAt(mBlock, dataOf(IO_PARAM_TYPE::String, ExcelParamName::animName,
                               "UniversData.getAnimName 未找到属性:", false));
}

std::string_view UniversData::getDescribe() const {
  return textAt(mBlock, dataOf(IO_PARAM_TYPE::String, ExcelParamName::describe,
                               "UniversData.getDescribe 未找到属性:", false));
}

std::string_view UniversData::getIcon() const {
  return textAt(mBlock, dataOf(IO_PARAM_TYPE::String, ExcelParamName::icon,
                               "UniversData.getIcon 未找到属性:", false));
}

std::string_view UniversData::getPrefab() const {
  return textAt(mBlock, dataOf(IO_PARAM_TYPE::String, ExcelParamName::prefab,
                               "UniversData.getPrefab 未找到属性:", false));
}

// Lets a caller ask first instead of catching MissingKeyError. Rows without a block answer false,
// in line with the getters, which would throw for them.
bool UniversData::HaveInt(std::string_view name) const {
  return mBlock && mSchema->find(IO_PARAM_TYPE::Int, name) >= 0;
}

bool UniversData::HaveString(std::string_view name) const {
  return mBlock && mSchema->find(IO_PARAM_TYPE::String, name) >= 0;
}

// ---- values ----------------------------------------------------------------------------------

Value UniversData::getValueByIndex(int index) const {
  if (index < 0 || index >= mSchema->columnCount()) {
    throw std::out_of_range(
        fmt::format("UniversData.getValueByIndex 列索引越界:{}{}", index, getFileAndPageStr()));
  }
  // A spreadsheet row returns a copy of its converted cell, so callers can treat both sorts of row
  // alike.
  if (!mBlock) return mExtra ? mExtra->cells[index] : Value{};
  const char* b = mBlock;
  // Built in place: none for an empty list.
  auto list = [](auto span) {
    Value out;
    using T = std::remove_const_t<typename decltype(span)::element_type>;
    if (!span.empty()) out.emplace<std::vector<T>>(span.begin(), span.end());
    return out;
  };
  auto orNone = [](auto&& items) -> Value {
    // Tests the outer list alone. {{}} is not empty and stays a list with one empty inner list.
    if (items.empty()) return {};
    return std::move(items);
  };
  switch (mSchema->mCodecs[index]) {
    case Codec::Bool:
      return fixedAt<uint8_t>(index) != 0;
    case Codec::Byte:
      return fixedAt<int8_t>(index);
    case Codec::Short:
      return fixedAt<int16_t>(index);
    case Codec::Int:
    case Codec::RowIndex:
      return fixedAt<int32_t>(index);
    case Codec::Long:
      return fixedAt<int64_t>(index);
    case Codec::Float:
      return fixedAt<float>(index);
    case Codec::Vector3:
      return fixedAt<Vector3>(index);
    case Codec::String:
    case Codec::Text:
    case Codec::TextOrNone: {
      const uint32_t at = dataAt(index);
      // Offset 0 is none, while a stored text of length 0 has an offset and comes back as an empty
      // std::string. Only Text columns can hold the latter.
      if (!at) return {};
      return std::string(textAt(b, at));
    }
    case Codec::BoolArray:
      return list(numbersAt<bool>(b, dataAt(index)));
    case Codec::ByteArray:
      return list(numbersAt<int8_t>(b, dataAt(index)));
    case Codec::ShortArray:
      return list(numbersAt<int16_t>(b, dataAt(index)));
    case Codec::IntArray:
    case Codec::RowIndexArray:
      return list(numbersAt<int32_t>(b, dataAt(index)));
    case Codec::LongArray:
      return list(numbersAt<int64_t>(b, dataAt(index)));
    case Codec::FloatArray:
      return list(numbersAt<float>(b, dataAt(index)));
    case Codec::Vector3Array:
      return list(numbersAt<Vector3>(b, dataAt(index)));
    case Codec::StringArray:
      return orNone(stringsAt(b, dataAt(index)).toVector());
    case Codec::IntArray2:
      return orNone(list2At<int32_t>(b, dataAt(index)).toVector());
    case Codec::FloatArray2:
      return orNone(list2At<float>(b, dataAt(index)).toVector());
    case Codec::StringArray2: {
      std::vector<std::vector<std::string>> out;
      const StringList2View lists = strings2At(b, dataAt(index));
      // Copies the texts out of the block, so the result does not depend on the life of the row.
      for (size_t i = 0; i < lists.size(); ++i) out.push_back(lists[i].toVector());
      return orNone(std::move(out));
    }
  }
  return {};
}

UniversData::Param UniversData::getParam(int index) const {
  // Taken first because it checks the index; type() and name() are reached only with a valid
  // column.
  Value value = getValueByIndex(index);
  return {mSchema->type(index), mSchema->name(index), std::move(value)};
}

std::optional<UniversData::Param> UniversData::getParamByPropertyName(std::string_view name) const {
  // Looks for the name alone, whatever the type. Columns may share a name with different types,
  // and then one of them answers.
  const int c = mSchema->findFirst(name);
  if (c < 0) return std::nullopt;
  return getParam(c);
}

// Looks references up in the target page at the time of the call and does not use the rows that
// initDic stored. An unknown column gives nullopt, a plain column its value.
std::optional<UniversData::Resolved> UniversData::getValue(std::string_view name) const {
  const int c = mSchema->findFirst(name);
  if (c < 0) return std::nullopt;
  Value value = getValueByIndex(c);
  if (!mSchema->isPageReference(c)) return Resolved{std::move(value)};

  const std::string page = mSchema->referencedPage(c);
  const auto* rows = ExcelTools::getPageData(page, true);
  auto rowAt = [&](int32_t i) -> const UniversData* {
    // Stricter than initDic: a negative index throws here as well, where initDic stores a null
    // row. A missing page makes any index fail.
    if (!rows || i < 0 || static_cast<size_t>(i) >= rows->size()) {
      throw std::out_of_range(fmt::format("UniversData.getValue 引用越界{} 类型:{} 索引:{}",
                                          getFilePageAndPropertyStr(name), page, i));
    }
    return &(*rows)[i];
  };
  if (const auto* index = std::get_if<int32_t>(&value)) return Resolved{rowAt(*index)};
  const auto* indices = std::get_if<std::vector<int32_t>>(&value);
  // Neither an index nor a list of indices, so the reference is none and the result is an empty
  // Value.
  if (!indices) return Resolved{Value{}};
  std::vector<const UniversData*> out;
  out.reserve(indices->size());
  for (const int32_t i : *indices) out.push_back(rowAt(i));
  return Resolved{std::move(out)};
}

std::string UniversData::getFileAndPageStr(std::string_view source) const {
  return std::string(source) + " 表格：" + excelName() + " 表页:" + GetpageName();
}

std::string UniversData::getFilePageAndPropertyStr(std::string_view name) const {
  return " 表格：" + excelName() + " 表页:" + GetpageName() + " 属性名:" + std::string(name);
}

// ---- references ------------------------------------------------------------------------------

void UniversData::initDic() {
  const PageSchema& s = *mSchema;
  // Rows of a page without reference columns return at once and get no Extra, so they stay at
  // their small size.
  if (!s.mHasReferences || !mBlock) return;
  if (!mExtra) mExtra = std::make_unique<Extra>();
  auto& refs = mExtra->refs;
  // A repeated call starts over. Old entries left in front would be found first by resolvedAt.
  refs.clear();
  for (int c = 0; c < s.columnCount(); ++c) {
    const Codec codec = s.mCodecs[c];
    if (codec != Codec::RowIndex && codec != Codec::RowIndexArray) continue;
    const std::string& name = s.mNames[c];
    const std::string page = s.referencedPage(c);
    const auto* rows = ExcelTools::getPageData(page, true);
    // A missing page counts as having 0 rows, so the range tests below refuse each non-negative
    // index without touching rows.
    const auto rowCount = static_cast<int64_t>(rows ? rows->size() : 0);

    if (codec == Codec::RowIndex) {
      // Only logged here. With a negative index the reference still resolves to null; any other
      // index then throws below as out of range.
      if (!rows) {
        BaseDebug::printError("UniversData.initDic Error! " + getFilePageAndPropertyStr(name) +
                              "   属性类型错误 类型:" + page);
      }
      const int32_t i = fixedAt<int32_t>(c);
      if (i < 0) {
        // A negative index is stored as one null entry, so getUnivers returns null for it instead
        // of reporting an unresolved column.
        refs.push_back({c, {nullptr}});
      } else if (i >= rowCount) {
        throw std::runtime_error(fmt::format("UniversData.initDic 引用越界{} 类型:{} 索引:{}",
                                             getFilePageAndPropertyStr(name), page, i));
      } else {
        // Keeps the address of a row in the target page, so that page's row vector must not be
        // reallocated or released while the reference is in use.
        refs.push_back({c, {&(*rows)[i]}});
      }
      continue;
    }

    const std::span<const int32_t> indices = numbersAt<int32_t>(mBlock, dataAt(c));
    // An absent list (an empty or "null" cell) refers to nothing and resolves to none.
    if (indices.empty()) {
      // The empty entry marks the column as resolved: getUniversArray returns an empty span and
      // does not throw.
      refs.push_back({c, {}});
      continue;
    }
    if (!rows) {
      throw std::runtime_error("UniversData.initDic Error! " + getFilePageAndPropertyStr(name) +
                               "   属性类型错误 类型:" + page);
    }
    // The list keeps its length and order, with null for indices that point at no row. On a page
    // of 10 rows the indices 2, -1 and 12 give row 2, null with a warning and null with an error.
    // A single reference past the end throws instead.
    std::vector<const UniversData*> resolved(indices.size(), nullptr);
    for (size_t k = 0; k < indices.size(); ++k) {
      const int32_t i = indices[k];
      if (i >= rowCount) {
        BaseDebug::printError("UData.initDic 指向自定义表页时越界 " +
                              getFilePageAndPropertyStr(name));
      } else if (i < 0) {
        BaseDebug::printWarning(fmt::format("UData.initDic 指向自定义表页时为空 {} 索引:{}",
                                            getFilePageAndPropertyStr(name), i));
      } else {
        resolved[k] = &(*rows)[i];
      }
    }
    refs.push_back({c, std::move(resolved)});
  }
}

// ---- writing ---------------------------------------------------------------------------------

void UniversData::saveExcelParamTypeAndName(BinaryWriter& writer, const UniversData& row) {
  // Writes the column count, then type and name in turn for each column. readExcelParamTypeAndName
  // reads the same order, so the two must be changed together.
  const PageSchema& s = row.schema();
  writer.writeInt(s.columnCount());
  for (int c = 0; c < s.columnCount(); ++c) {
    writer.writeString(s.type(c));
    writer.writeString(s.name(c));
  }
}

std::optional<std::pair<std::vector<std::string>, std::vector<std::string>>>
UniversData::readExcelParamTypeAndName(BinaryReader& reader) {
  // Every column head is two strings of at least one length byte each.
  const int32_t n = reader.readCount(2);
  // No columns is reported as nullopt, so a caller can tell it from a list of heads and decide
  // whether rows may follow.
  if (n <= 0) return std::nullopt;
  std::pair<std::vector<std::string>, std::vector<std::string>> heads;
  heads.first.reserve(n);
  heads.second.reserve(n);
  for (int32_t i = 0; i < n; ++i) {
    heads.first.push_back(reader.readString());
    heads.second.push_back(reader.readString());
  }
  return heads;
}

void UniversData::saveExcelContent(BinaryWriter& writer) const {
  for (int c = 0; c < mSchema->columnCount(); ++c) {
    try {
      // Goes through the boxed value, so loaded rows and spreadsheet rows are written by the same
      // path, in the column order decodeRow expects.
      FileContent::WriteUData(writer, mSchema->type(c), getValueByIndex(c));
    } catch (const TableWriteError&) {
      const std::string message = "UniversData.saveExcelContent Error! 表名:" + excelName() +
                                  " 表页:" + GetpageName() + " 属性名:" + mSchema->name(c);
      // The new error replaces the one caught and names file, page and column. Columns before this
      // one are already in the writer, so its content is incomplete after the throw.
      BaseDebug::printError(message);
      throw TableWriteError(message);
    }
  }
}

// ---- accounting ------------------------------------------------------------------------------

namespace {

// A short string lives inside the object and owns no heap memory; an empty string's capacity shows
// that limit. With a limit of 15, a capacity of 30 counts as 31 bytes, including the terminating
// zero.
size_t stringHeap(const std::string& s) {
  return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

// Counts the memory behind a value without the Value object itself. The order of the branches
// matters: std::string also has capacity(), so it has to be caught before the general case at the
// end.
size_t valueHeap(const Value& value) {
  return std::visit(
      [](const auto& v) -> size_t {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return stringHeap(v);
        } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
          // std::vector<bool> packs eight elements into a byte, so a capacity of 64 counts as 8
          // bytes.
          return (v.capacity() + 7) / 8;
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
          size_t n = v.capacity() * sizeof(std::string);
          for (const auto& s : v) n += stringHeap(s);
          return n;
        } else if constexpr (std::is_same_v<T, std::vector<std::vector<std::string>>>) {
          size_t n = v.capacity() * sizeof(std::vector<std::string>);
          for (const auto& inner : v) {
            n += inner.capacity() * sizeof(std::string);
            for (const auto& s : inner) n += stringHeap(s);
          }
          return n;
        } else if constexpr (requires { v.front().capacity(); }) {
          // Two-level number lists: the array of inner vectors plus the elements of each. sizeof
          // looks only at the type, so an empty list is not accessed.
          size_t n = v.capacity() * sizeof(v.front());
          for (const auto& inner : v) n += inner.capacity() * sizeof(inner.front());
          return n;
        } else if constexpr (requires { v.capacity(); }) {
          return v.capacity() * sizeof(v.front());
        } else {
          return 0;
        }
      },
      value);
}

}  // namespace

size_t UniversData::heapBytes() const {
  size_t n = 0;
  if (mBlock) {
    // Rows with variable-size columns differ in length and carry their size in the block; the
    // others all take the fixed part.
    n += mSchema->mHasVariable ? load<uint32_t>(mBlock + mSchema->mSizeOffset)
                               : mSchema->mFixedBytes;
  }
  if (mExtra) {
    n += sizeof(Extra) + mExtra->cells.capacity() * sizeof(Value);
    for (const Value& v : mExtra->cells) n += valueHeap(v);
    n += mExtra->refs.capacity() * sizeof(mExtra->refs.front());
    // Counts the pointers of the resolved references but not the rows they point at, which belong
    // to their own pages. The shared schema is left out as well.
    for (const auto& ref : mExtra->refs) n += ref.second.capacity() * sizeof(const UniversData*);
  }
  return n;
}

}  // namespace tl
