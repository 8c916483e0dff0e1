// The save file's type codes, the one spelling of every saved type's name, and the field
// descriptions its class table is made of (one description kind per family of codes).
//
// Sections: codes · names · descriptions
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tl {

class BinaryReader;
class BinaryWriter;
class SaveReader;
class SaveWriter;
struct SaveValue;

// ---- codes -----------------------------------------------------------------------------------

// Field type codes: one signed byte in a field description, an int32 everywhere else.
enum class SAVE_DATA_TYPE : int32_t {
  Bool = 0,
  Byte = 1,
  Short = 2,
  Int = 3,
  Long = 4,
  Float = 5,
  String = 6,
  Vector3 = 7,
  MaxBaseData = 7,
  Array = 8,
  Array2 = 9,
  Array3 = 10,
  MaxArray = 10,
  List = 11,
  List2 = 12,
  Dictionary = 13,
  Enum = 90,
  CustomClass = 100,
};

// Codes 0-7.
constexpr bool isBaseProperty(SAVE_DATA_TYPE type) {
  return type >= SAVE_DATA_TYPE::Bool && type <= SAVE_DATA_TYPE::MaxBaseData;
}
// Codes 0-7, 90 and 100: the codes of a single value, and so of every container element.
constexpr bool isBaseOrCustomProperty(SAVE_DATA_TYPE type) {
  return isBaseProperty(type) || type == SAVE_DATA_TYPE::Enum ||
         type == SAVE_DATA_TYPE::CustomClass;
}
// The fewest bytes a single value of the code takes (0-7, 90, 100).
size_t minValueBytes(SAVE_DATA_TYPE type);

// The width of an integer code's value: 1, 2, 4 or 8 bytes, and 4 for an enumeration (its
// int32); 0 for the codes that are not integers.
constexpr size_t integerBytes(SAVE_DATA_TYPE type) {
  switch (type) {
    case SAVE_DATA_TYPE::Byte:
      return 1;
    case SAVE_DATA_TYPE::Short:
      return 2;
    case SAVE_DATA_TYPE::Int:
    case SAVE_DATA_TYPE::Enum:
      return 4;
    case SAVE_DATA_TYPE::Long:
      return 8;
    default:
      return 0;
  }
}

// Whether every value of code `from` is also a value of code `to`, unchanged: the same code, or
// an integer into one at least as wide (Int32 and an enumeration into each other). A bool is not
// taken as a number: a flag that became a count or a level has changed its meaning, and 0 or 1
// need not be right for it.
constexpr bool widensInto(SAVE_DATA_TYPE from, SAVE_DATA_TYPE to) {
  return from == to || (integerBytes(from) != 0 && integerBytes(from) <= integerBytes(to));
}

// What one container element, map key or map value is: its code and its type's name (the
// keyword for codes 0-7, the enumeration's or class's save name for 90 and 100). Arrays keep a
// name only for code 100, as their descriptions do.
struct ElementType {
  SAVE_DATA_TYPE mType = SAVE_DATA_TYPE::Bool;
  std::string mName;
  friend bool operator==(const ElementType&, const ElementType&) = default;
};

// Whether every element of type `from` is also one of type `to`: the same element, or integers
// of two codes as widensInto has them. Elements of one code under two names (two enumerations,
// two classes) are not.
bool widensInto(const ElementType& from, const ElementType& to);

// ---- names -----------------------------------------------------------------------------------

// The one spelling of every saved type's name. Writing spells names from this table; loading maps
// the container names back to their element names (the class table stores an element's class
// name only for code 100, so an enumeration's name comes back from here).
//
//   value of a base code        Boolean SByte Int16 Int32 Int64 Single String Vector3  (KeyWord)
//   before each list element    "System." + keyword for codes 0-7 ("System.Int32");
//                               the save name for enumerations and classes ("Goods")
//   list (11)                   List<E>          List<Int32>, List<AchievementData>
//   list of lists (12)          List<List<E>>    List<List<Single>>
//   map (13)                    Dictionary<K,V>  Dictionary<Int32,HeroData>
//   arrays (8-10)               no type name is stored
//
// E, K and V are element names: the keyword or the save name. Saved classes and enumerations
// are named by their save names, which are plain class names without namespace ("GlobalData").
struct SaveTypeNames {
  SaveTypeNames() = delete;

  // The base type names by code.
  static constexpr std::array<std::string_view, 8> KeyWord = {
      "Boolean", "SByte", "Int16", "Int32", "Int64", "Single", "String", "Vector3"};

  // The element type of a base code.
  static ElementType baseType(SAVE_DATA_TYPE type);
  // The text written before a list element.
  static std::string getClassNameByType(const ElementType& element);
  static std::string listTypeName(const ElementType& element, bool ofLists);
  static std::string dicTypeName(const ElementType& key, const ElementType& value);

  // The element name of a list type name of that depth; none when the name is not so spelled.
  static std::optional<std::string> listElementName(std::string_view typeName, bool ofLists);
  // The key and value names of a map type name; none when the name is not so spelled.
  static std::optional<std::pair<std::string, std::string>> dicElementNames(
      std::string_view typeName);
};

// ---- descriptions ----------------------------------------------------------------------------

// The description of one saved field: its code and name, and what the kind adds. It writes
// itself into the class table and reads and writes one value of its field.
class BaseSaveDataType {
 public:
  // Codes 0-7 (the kinds below pass their own codes).
  BaseSaveDataType(SAVE_DATA_TYPE type, std::string propertyName)
      : mType(type), mPropertyName(std::move(propertyName)) {}
  virtual ~BaseSaveDataType() = default;
  BaseSaveDataType(const BaseSaveDataType&) = delete;
  BaseSaveDataType& operator=(const BaseSaveDataType&) = delete;

  SAVE_DATA_TYPE mType;
  std::string mPropertyName;

  // The code as one byte, the field name, then the kind's parts.
  virtual void SaveClassParam(BinaryWriter& file) const;
  // Whether every value stored under `source` loads into a field of this description unchanged:
  // the same code (so the same kind), or an integer code into one as wide or wider (widensInto).
  // Arrays and lists also need the same depth and elements that are the same or widen, maps keys
  // and values that are the same or widen.
  virtual bool loadsFrom(const BaseSaveDataType& source) const;
  // The type's name for the log: the keyword of a base code, the enumeration's or class's save
  // name, a list's or map's type name, and for an array (which stores no name) its element's
  // name with "[]" per level ("Enum" for an enumeration, whose name an array does not keep).
  virtual std::string typeName() const;
  virtual void SaveContent(SaveWriter& file, const SaveValue& value) const;
  virtual SaveValue LoadContent(SaveReader& file) const;

  // Reads one description; none for an unknown code, also of an element, key or value.
  static std::unique_ptr<BaseSaveDataType> LoadClassParam(BinaryReader& file);
};

// Codes 8-10: arrays of one, two or three levels of one element type.
class ArraySaveDataType : public BaseSaveDataType {
 public:
  ArraySaveDataType(SAVE_DATA_TYPE type, std::string propertyName, ElementType element);

  SAVE_DATA_TYPE mArrayDataType;  // the innermost element's code
  std::string mCustomClassName;   // its class name when that code is 100, else empty

  ElementType element() const { return {mArrayDataType, mCustomClassName}; }
  int levels() const;
  void SaveClassParam(BinaryWriter& file) const override;
  bool loadsFrom(const BaseSaveDataType& source) const override;
  std::string typeName() const override;
  void SaveContent(SaveWriter& file, const SaveValue& value) const override;
  SaveValue LoadContent(SaveReader& file) const override;
};

// Codes 11 and 12: a list, or a list of lists, of one element type.
class ListSaveDataType : public BaseSaveDataType {
 public:
  ListSaveDataType(SAVE_DATA_TYPE type, std::string propertyName, std::string selfClassName,
                   ElementType element);

  std::string mSelfClassName;    // the list's type name
  SAVE_DATA_TYPE mListDataType;  // the (innermost) element's code
  std::string mCustomClassName;  // the element's name

  ElementType element() const { return {mListDataType, mCustomClassName}; }
  void SaveClassParam(BinaryWriter& file) const override;
  bool loadsFrom(const BaseSaveDataType& source) const override;
  std::string typeName() const override { return mSelfClassName; }
  void SaveContent(SaveWriter& file, const SaveValue& value) const override;
  SaveValue LoadContent(SaveReader& file) const override;
};

// Code 13: a map. The key and value codes are also stored in every map value, and reading
// follows those.
class DicSaveDataType : public BaseSaveDataType {
 public:
  DicSaveDataType(std::string propertyName, std::string selfClassName, ElementType key,
                  ElementType value);

  std::string mSelfClassName;  // the map's type name
  SAVE_DATA_TYPE mKeyType;
  SAVE_DATA_TYPE mValueType;
  std::string mCustomClassName;  // the value's name when mValueType is above 7, else empty

  void SaveClassParam(BinaryWriter& file) const override;
  bool loadsFrom(const BaseSaveDataType& source) const override;
  std::string typeName() const override { return mSelfClassName; }
  void SaveContent(SaveWriter& file, const SaveValue& value) const override;
  SaveValue LoadContent(SaveReader& file) const override;
};

// Code 100: an object of a saved class, or none.
class CustomSaveDataType : public BaseSaveDataType {
 public:
  CustomSaveDataType(std::string propertyName, std::string className);

  std::string mClassName;

  void SaveClassParam(BinaryWriter& file) const override;
  std::string typeName() const override { return mClassName; }
  void SaveContent(SaveWriter& file, const SaveValue& value) const override;
  SaveValue LoadContent(SaveReader& file) const override;
};

// Code 90: an enumeration, stored as int32.
class EnumSaveDataType : public BaseSaveDataType {
 public:
  EnumSaveDataType(std::string propertyName, std::string enumName);

  std::string mEnumName;

  void SaveClassParam(BinaryWriter& file) const override;
  std::string typeName() const override { return mEnumName; }
  void SaveContent(SaveWriter& file, const SaveValue& value) const override;
  SaveValue LoadContent(SaveReader& file) const override;
};

}  // namespace tl
