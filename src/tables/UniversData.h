// UniversData: one row of one table page. A row's properties are named and typed; game code asks
// for one by name and type (GetInt("price")). All rows of a page share one PageSchema (column
// types, names, the per-type name index and the row layout), and a row keeps only its values,
// packed into one block of memory carved from the page's arena, so a loaded table costs little
// more than its file.
//
// None: getters answer an empty view for none. Read from a table file, a present string is never
// empty ("" and "null" are stored as none) and a present array is never empty (count 0 is none),
// so "empty" and "none" coincide for every row that a table file holds.
//
// Sections: list views · PageSchema · UniversData
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "tables/FileContent.h"
#include "tables/TableTypes.h"

namespace tl {

// ---- list views ------------------------------------------------------------------------------
// Views into a row's value block: valid for the row's lifetime (rows of the registry live for
// the whole program). `ends[i]` is the end offset of element i; element i starts at ends[i-1]
// (0 for the first).

class StringListView {
 public:
  StringListView() = default;
  StringListView(uint32_t count, const uint32_t* ends, const char* chars)
      : mCount(count), mEnds(ends), mChars(chars) {}
  size_t size() const { return mCount; }
  bool empty() const { return mCount == 0; }
  std::string_view operator[](size_t i) const {
    const uint32_t begin = i == 0 ? 0 : mEnds[i - 1];
    return {mChars + begin, mEnds[i] - begin};
  }
  std::vector<std::string> toVector() const;

  class Iterator {
   public:
    Iterator(const StringListView* list, size_t i) : mList(list), mI(i) {}
    std::string_view operator*() const { return (*mList)[mI]; }
    Iterator& operator++() {
      ++mI;
      return *this;
    }
    bool operator==(const Iterator& o) const { return mI == o.mI; }

   private:
    const StringListView* mList;
    size_t mI;
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, mCount}; }

 private:
  uint32_t mCount = 0;
  const uint32_t* mEnds = nullptr;
  const char* mChars = nullptr;
};

// A list of lists of numbers; an empty inner list is a none inner list.
template <class T>
class List2View {
 public:
  List2View() = default;
  List2View(uint32_t count, const uint32_t* ends, const T* elems)
      : mCount(count), mEnds(ends), mElems(elems) {}
  size_t size() const { return mCount; }
  bool empty() const { return mCount == 0; }
  std::span<const T> operator[](size_t i) const {
    const uint32_t begin = i == 0 ? 0 : mEnds[i - 1];
    return {mElems + begin, mEnds[i] - begin};
  }
  std::vector<std::vector<T>> toVector() const {
    std::vector<std::vector<T>> out;
    for (size_t i = 0; i < mCount; ++i) out.emplace_back((*this)[i].begin(), (*this)[i].end());
    return out;
  }

 private:
  uint32_t mCount = 0;
  const uint32_t* mEnds = nullptr;
  const T* mElems = nullptr;
};

// A list of lists of texts; `lists[i]` is inner list i.
class StringList2View {
 public:
  StringList2View() = default;
  explicit StringList2View(std::span<const StringListView> lists) : mLists(lists) {}
  size_t size() const { return mLists.size(); }
  bool empty() const { return mLists.empty(); }
  StringListView operator[](size_t i) const { return mLists[i]; }

 private:
  std::span<const StringListView> mLists;
};

// ---- PageSchema ------------------------------------------------------------------------------

// The column heads of one page and everything derived from them. Built once per page.
class PageSchema {
 public:
  // Raises std::runtime_error when two columns of one name fall into the same type map.
  PageSchema(std::string excelName, std::string pageName, std::vector<std::string> types,
             std::vector<std::string> names);

  const std::string& excelName() const { return mExcelName; }
  const std::string& pageName() const { return mPageName; }
  int columnCount() const { return static_cast<int>(mTypes.size()); }
  const std::string& type(int column) const { return mTypes[column]; }
  const std::string& name(int column) const { return mNames[column]; }
  IO_PARAM_TYPE tag(int column) const { return mTags[column]; }
  // Whether any column refers to rows of another page (only then do rows need initDic).
  bool hasReferences() const { return mHasReferences; }
  // Whether the column refers to rows of another page (tag 8 or 17, not the literal
  // "universal" / "universal[]" types).
  bool isPageReference(int column) const;
  // The page a reference column's rows are in: its type without "[]".
  std::string referencedPage(int column) const;
  // The column of that name in the map of that tag (page references use the tags 8 and 17), or -1.
  int find(IO_PARAM_TYPE tag, std::string_view name) const;
  // The first column of that name, of any type, or -1.
  int findFirst(std::string_view name) const;
  // The fewest bytes one row takes in a table file (bounds a row count by the bytes left).
  size_t minRowBytes() const { return mMinRowBytes; }

  // How a column's value is encoded in a row's block. Fixed-size kinds sit at their column's
  // offset; the others have a 32-bit offset there (0 = none) to their data after the fixed part.
  enum class Codec : uint8_t {
    // fixed size
    Bool,
    Byte,
    Short,
    Int,
    Long,
    Float,
    Vector3,
    RowIndex,
    // variable size
    String,      // "string": "" and "null" are none
    Text,        // "universal": the text as it is
    TextOrNone,  // "universal[]": "" and "null" are none
    BoolArray,
    ByteArray,
    ShortArray,
    IntArray,
    LongArray,
    FloatArray,
    StringArray,
    Vector3Array,
    RowIndexArray,
    IntArray2,
    FloatArray2,
    StringArray2,
  };
  Codec codec(int column) const { return mCodecs[column]; }

 private:
  friend class UniversData;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, int, Hash, std::equal_to<>>;

  std::string mExcelName;
  std::string mPageName;
  std::vector<std::string> mTypes;
  std::vector<std::string> mNames;
  std::vector<IO_PARAM_TYPE> mTags;
  Index mByTag[kParamTypeCount];
  Index mFirst;
  // Row layout: where each column's value (or its data offset) sits in a row's block.
  std::vector<Codec> mCodecs;
  std::vector<uint32_t> mLayout;
  uint32_t mFixedBytes = 0;
  // Where a row keeps its block's total size (only rows with variable-size columns have one).
  uint32_t mSizeOffset = 0;
  bool mHasVariable = false;
  bool mHasReferences = false;
  bool mHasStringLists = false;  // string[][] columns, whose views point into the block
  // The fewest bytes a row of this page takes in a table file.
  uint32_t mMinRowBytes = 0;

  // The value blocks of the page's rows, carved from a few large chunks that live as long as the
  // schema (which each row, or the page owning the rows, keeps alive), so loading a page costs a
  // handful of allocations rather than one per row. Rows are built on one thread, hence the
  // unguarded mutable.
  class BlockArena {
   public:
    // The free space where the next block is being written, with room for n bytes; when a new
    // chunk is needed, the first `keep` bytes already written move along to it.
    char* reserve(size_t keep, size_t n) { return n <= mLeft ? mNext : newChunk(keep, n); }
    // Bytes of room at reserve()'s answer.
    size_t reserved() const { return mLeft; }
    // Ends the block being written at n bytes (n <= reserved()) and answers its start.
    char* commit(size_t n) {
      n = (n + 7) & ~size_t{7};  // chunk sizes are multiples of 8 too, so this stays in room
      char* block = mNext;
      mNext += n;
      mLeft -= n;
      return block;
    }

   private:
    char* newChunk(size_t keep, size_t n);

    std::vector<std::unique_ptr<char[]>> mChunks;
    char* mNext = nullptr;
    size_t mLeft = 0;
    size_t mChunkSize = 0;
  };
  mutable BlockArena mArena;
};

// ---- UniversData -----------------------------------------------------------------------------

// Property names that many pages share (the shortcut getters below read them).
struct ExcelParamName {
  static constexpr std::string_view paramID = "id";
  static constexpr std::string_view name = "name";
  static constexpr std::string_view type = "type";
  static constexpr std::string_view icon = "icon";
  static constexpr std::string_view animName = "animName";
  static constexpr std::string_view describe = "describe";
  static constexpr std::string_view prefab = "prefab";
  static constexpr std::string_view hp = "hp";
  static constexpr std::string_view attack = "attack";
  static constexpr std::string_view quality = "quality";
};

class UniversData {
 public:
  // One property as the row holds it.
  struct Param {
    std::string mType;
    std::string mName;
    Value mValue;  // page references: the row index or the list of row indices
    IO_PARAM_TYPE getParamType() const { return FileContent::getParamType(mType); }
  };
  // What getValue answers: a standard property's value, or a page reference resolved to its row
  // (nullptr for none) or to its list of rows.
  using Resolved = std::variant<Value, const UniversData*, std::vector<const UniversData*>>;

  static constexpr const std::array<std::string_view, kParamTypeCount>& IO_PARAM_TYPE_STR =
      kParamTypeStrings;

  // A row of a table file: reads the row's values from the reader (EndOfDataError past the end;
  // a count or length beyond the bytes left is refused before anything is allocated). The
  // schema may be passed without ownership (an aliasing shared_ptr) by an owner that outlives
  // the row, as the registry's pages do.
  UniversData(std::shared_ptr<const PageSchema> schema, BinaryReader& reader);
  // A spreadsheet row (only ever written to a table file; its typed maps stay empty, so its typed
  // getters fail like absent names). Each standard cell is converted by FileContent::getValue.
  // A page-reference cell is converted here too, so a bad one is reported with its position: a
  // single reference must be a decimal int (raises ParseError otherwise) and is kept as int32_t;
  // a reference list ("Page[]") holds row indices separated by "|" and becomes a
  // std::vector<int32_t>, with an empty text or "null" as none (a part that is not an int raises
  // ParseError). While a cell converts, errorContext is extended with
  // " 表格：" + file + " 表页:" + page + " 属性名:" + name, and restored afterwards. An absent
  // cell raises std::runtime_error("UniversData 构造时 内容为空！" + getFileAndPageStr).
  UniversData(std::shared_ptr<const PageSchema> schema,
              const std::vector<std::optional<std::string>>& cells, std::string& errorContext);
  ~UniversData();
  UniversData(UniversData&&) noexcept;
  UniversData& operator=(UniversData&&) noexcept;

  const PageSchema& schema() const { return *mSchema; }
  const std::string& excelName() const { return mSchema->excelName(); }
  const std::string& GetpageName() const { return mSchema->pageName(); }

  // Typed getters. An absent name (or a name of another type) logs, for the getters that log,
  // "UniversData.getX 未找到属性: 表格：<file> 表页:<page> 属性名:<name>" and then raises
  // MissingKeyError; a present none answers the empty view / nullptr.
  bool getBool(std::string_view name) const;
  int8_t getByte(std::string_view name) const;
  int16_t getShort(std::string_view name) const;
  int32_t GetInt(std::string_view name) const;
  int64_t getLong(std::string_view name) const;
  float getFloat(std::string_view name) const;
  std::string_view getString(std::string_view name) const;
  Vector3 getVector3(std::string_view name) const;
  const UniversData* getUnivers(std::string_view name) const;
  std::span<const bool> getBoolArray(std::string_view name) const;
  std::span<const int8_t> getByteArray(std::string_view name) const;
  std::span<const int16_t> getShortArray(std::string_view name) const;
  std::span<const int32_t> getIntArray(std::string_view name) const;
  std::span<const int64_t> getLongArray(std::string_view name) const;
  std::span<const float> getFloatArray(std::string_view name) const;
  StringListView getStringArray(std::string_view name) const;
  std::span<const Vector3> getV3Array(std::string_view name) const;
  std::span<const UniversData* const> getUniversArray(std::string_view name) const;
  List2View<int32_t> getIntArray2(std::string_view name) const;
  List2View<float> getFloatArray2(std::string_view name) const;
  StringList2View getStrArray2(std::string_view name) const;

  // Shortcuts (no log; an absent property raises MissingKeyError).
  int32_t getID() const;
  int32_t GetPropertyType() const;
  int32_t getHP() const;
  int32_t getAttack() const;
  std::string_view getStringID() const;
  std::string_view getName() const;
  std::string_view getAnimName() const;
  std::string_view getDescribe() const;
  std::string_view getIcon() const;
  std::string_view getPrefab() const;

  bool HaveInt(std::string_view name) const;
  bool HaveString(std::string_view name) const;
  // Whether any column has the name.
  bool HaveProperty(std::string_view name) const { return mSchema->findFirst(name) >= 0; }

  // The first property of that name, of any type; nothing when no column has the name. A page
  // reference whose index is negative or beyond its page raises std::out_of_range.
  std::optional<Resolved> getValue(std::string_view name) const;
  int getParamNum() const { return mSchema->columnCount(); }
  Param getParam(int index) const;
  std::optional<Param> getParamByPropertyName(std::string_view name) const;
  // The property's value at a column index, references unresolved.
  Value getValueByIndex(int index) const;

  std::string getFileAndPageStr(std::string_view source = {}) const;
  std::string getFilePageAndPropertyStr(std::string_view name) const;

  // Resolves this row's page references against the registry (ExcelTools); the literal
  // "universal" / "universal[]" columns are texts and are left alone. Problems are logged as the
  // messages say; a missing page or an index beyond a single reference's page raise
  // std::runtime_error to the registry. A reference list stored with count 0 resolves to none.
  void initDic();

  // Column heads of a page from one row / read back (nothing when the column count is 0 or less).
  static void saveExcelParamTypeAndName(BinaryWriter& writer, const UniversData& row);
  static std::optional<std::pair<std::vector<std::string>, std::vector<std::string>>>
  readExcelParamTypeAndName(BinaryReader& reader);
  // Writes this row's values; a value that cannot be written logs
  // "UniversData.saveExcelContent Error! 表名:..." and raises TableWriteError.
  void saveExcelContent(BinaryWriter& writer) const;

  // Bytes this row holds on the heap beyond sizeof(UniversData), for accounting: its block (in
  // the page's arena) and its Extra. The page's shared schema and arena slack are not counted.
  size_t heapBytes() const;

 private:
  struct Extra;  // resolved references and spreadsheet cell values, only for rows that have them

  // Decodes one encoded row into the schema's arena and answers its block; the string[][]
  // views are placeholders until placeViews.
  static char* decodeRow(const PageSchema& schema, BinaryReader& reader);
  // Builds the string[][] views of a block once it stays where it is.
  static void placeViews(const PageSchema& schema, char* block);
  // The column of that name in the map of that tag, else absent().
  int column(IO_PARAM_TYPE tag, std::string_view name, std::string_view getter, bool log) const;
  // Logs the getter's message when `log`, then raises MissingKeyError with it.
  [[noreturn]] void absent(std::string_view getter, std::string_view name, bool log) const;
  template <class T>
  T fixedAt(int column) const;
  // The offset of a variable-size column's data, 0 for none.
  uint32_t dataAt(int column) const;
  uint32_t dataOf(IO_PARAM_TYPE tag, std::string_view name, std::string_view getter,
                  bool log) const;
  // The resolved rows of a reference column, or nullptr before initDic reached it.
  const std::vector<const UniversData*>* resolvedAt(int column) const;

  std::shared_ptr<const PageSchema> mSchema;
  const char* mBlock = nullptr;  // the packed values (table-file rows), in the schema's arena
  std::unique_ptr<Extra> mExtra;
};

}  // namespace tl
