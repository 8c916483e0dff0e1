// UniversData: one row of one table page. A row's properties are named and typed; game code asks
// for one by name and type (GetInt("price")). All rows of a page share one PageSchema (column
// types, names, the per-type name index and the row layout), and a row keeps only its values,
// packed into one block of memory, so a loaded table costs little more than its file.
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
  // Whether the column refers to rows of another page (tag 8 or 17, not the literal
  // "universal" / "universal[]" types).
  bool isPageReference(int column) const;
  // The column of that name in the map of that tag (page references use the tags 8 and 17), or -1.
  int find(IO_PARAM_TYPE tag, std::string_view name) const;
  // The first column of that name, of any type, or -1.
  int findFirst(std::string_view name) const;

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
  // Row layout, filled by the implementation: where each column's value sits in a row's block.
  std::vector<uint32_t> mLayout;
  uint32_t mFixedBytes = 0;
};

// ---- UniversData -----------------------------------------------------------------------------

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
  // a count or length beyond the bytes left is refused before anything is allocated).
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

  // Resolves this row's page references against the registry (ExcelTools). Problems are logged
  // as the messages say; a missing page, an index beyond a single reference's page or a
  // reference list stored with count 0 raise std::runtime_error to the registry.
  void initDic();

  // Column heads of a page from one row / read back (nothing when the column count is 0 or less).
  static void saveExcelParamTypeAndName(BinaryWriter& writer, const UniversData& row);
  static std::optional<std::pair<std::vector<std::string>, std::vector<std::string>>>
  readExcelParamTypeAndName(BinaryReader& reader);
  // Writes this row's values; a value that cannot be written logs
  // "UniversData.saveExcelContent Error! 表名:..." and raises TableWriteError.
  void saveExcelContent(BinaryWriter& writer) const;

  // Bytes this row holds on the heap beyond sizeof(UniversData), for accounting.
  size_t heapBytes() const;

 private:
  struct Extra;  // resolved references and spreadsheet cell values, only for rows that have them
  std::shared_ptr<const PageSchema> mSchema;
  std::unique_ptr<char[]> mBlock;  // the packed values (table-file rows)
  std::unique_ptr<Extra> mExtra;
};

}  // namespace tl
