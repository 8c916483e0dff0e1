/*
 * Reads and writes the field descriptions of a save file's class table, and the values stored
 * under them. LoadClassParam picks the description kind from a code byte, and reads back the parts
 * that the kind's SaveClassParam writes, in the same order, so the two have to change together.
 * SaveContent and LoadContent move one field's value through SaveWriter and SaveReader, putting a
 * count before container items and recursing for nested levels. Container type names are spelled
 * on saving and taken apart on loading, which recovers enumeration names the descriptions do not
 * store separately. loadsFrom compares a stored description with a current one before a value is
 * assigned.
 */
#include "save/SaveDataType.h"

#include <fmt/format.h>

#include "save/SaveContent.h"
#include "save/SaveSchema.h"
#include "tables/FileContent.h"

namespace tl {

// ---- codes -----------------------------------------------------------------------------------

size_t minValueBytes(SAVE_DATA_TYPE type) {
  // These are lower bounds, not sizes. The map loader multiplies them by the entry count and fails
  // when the product exceeds the remaining data, so a figure above the true minimum would refuse
  // valid files.
  switch (type) {
    case SAVE_DATA_TYPE::Short:
      return 2;
    case SAVE_DATA_TYPE::Int:
    case SAVE_DATA_TYPE::Float:
    case SAVE_DATA_TYPE::Enum:
      return 4;
    case SAVE_DATA_TYPE::Long:
      return 8;
    case SAVE_DATA_TYPE::Vector3:
      return 12;
    default:
      return 1;  // bool, byte, a string's length, an object's presence flag
  }
}

bool widensInto(const ElementType& from, const ElementType& to) {
  // The code rule accepts equal codes, so it is consulted just for different ones; otherwise two
  // enumerations with different names would pass. Int32 into an enumeration passes whatever the
  // names, as both are 4 bytes wide.
  return from == to || (from.mType != to.mType && widensInto(from.mType, to.mType));
}

// ---- names -----------------------------------------------------------------------------------

namespace {

constexpr std::string_view kList = "List<";
constexpr std::string_view kDictionary = "Dictionary<";

// The text between `open` at the start and ">" at the end, or none.
std::optional<std::string_view> unwrap(std::string_view name, std::string_view open) {
  // The length test makes the opening and the final ">" separate characters, so the subtraction
  // below cannot wrap. "List<>" passes and yields empty text, which isElementName then refuses.
  if (!name.starts_with(open) || !name.ends_with('>') || name.size() < open.size() + 1) {
    return std::nullopt;
  }
  // For "List<Int32>" this takes 11 - 5 - 1 = 5 characters from position 5: "Int32".
  return name.substr(open.size(), name.size() - open.size() - 1);
}

// An element name: a keyword or a save name, which never hold the container punctuation.
bool isElementName(std::string_view name) {
  return !name.empty() && name.find_first_of("<>,") == std::string_view::npos;
}

}  // namespace

ElementType SaveTypeNames::baseType(SAVE_DATA_TYPE type) {
  // at() throws std::out_of_range for a code outside 0-7, so callers check the code or know it
  // beforehand.
  return {type, std::string(KeyWord.at(size_t(type)))};
}

std::string SaveTypeNames::getClassNameByType(const ElementType& element) {
  // The test also guards the unchecked index into the eight-entry KeyWord table.
  if (isBaseProperty(element.mType)) return "System." + std::string(KeyWord[size_t(element.mType)]);
  return element.mName;
}

std::string SaveTypeNames::listTypeName(const ElementType& element, bool ofLists) {
  // listElementName peels off exactly this spelling, so any added space would end up in the
  // recovered element name.
  const std::string inner = std::string(kList) + element.mName + ">";
  return ofLists ? std::string(kList) + inner + ">" : inner;
}

std::string SaveTypeNames::dicTypeName(const ElementType& key, const ElementType& value) {
  return std::string(kDictionary) + key.mName + "," + value.mName + ">";
}

std::optional<std::string> SaveTypeNames::listElementName(std::string_view typeName, bool ofLists) {
  std::optional<std::string_view> inner = unwrap(typeName, kList);
  // "List<List<Single>>" becomes "List<Single>" and then "Single". Asked for as a plain list, the
  // same name stops at "List<Single>", whose brackets make isElementName refuse it.
  if (inner && ofLists) inner = unwrap(*inner, kList);
  if (!inner || !isElementName(*inner)) return std::nullopt;
  return std::string(*inner);
}

std::optional<std::pair<std::string, std::string>> SaveTypeNames::dicElementNames(
    std::string_view typeName) {
  const std::optional<std::string_view> inner = unwrap(typeName, kDictionary);
  if (!inner) return std::nullopt;
  // The split is at the first comma; a second one would fall into the value part and be refused by
  // isElementName.
  const size_t comma = inner->find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::string_view key = inner->substr(0, comma);
  const std::string_view value = inner->substr(comma + 1);
  if (!isElementName(key) || !isElementName(value)) return std::nullopt;
  return std::pair{std::string(key), std::string(value)};
}

// ---- descriptions: reading one -----------------------------------------------------------------

namespace {

// An element code of a description; none when it is not one a single value can have.
std::optional<SAVE_DATA_TYPE> readElementCode(BinaryReader& file) {
  // The enum's fixed int32 type lets any stored number be cast, so the test has to follow. A
  // container code such as 11 is refused here, which is why deeper nesting needs codes of its own
  // (Array2, List2).
  const auto type = SAVE_DATA_TYPE(file.readInt());
  if (!isBaseOrCustomProperty(type)) return std::nullopt;
  return type;
}

}  // namespace

// After a null result the reader stands partway through the description, and the length of the
// rest is unknown, so the next description cannot be found by reading on.
std::unique_ptr<BaseSaveDataType> BaseSaveDataType::LoadClassParam(BinaryReader& file) {
  const auto type = SAVE_DATA_TYPE(file.readByte());
  std::string name = file.readString();
  if (isBaseProperty(type)) return std::make_unique<BaseSaveDataType>(type, std::move(name));
  switch (type) {
    case SAVE_DATA_TYPE::Array:
    case SAVE_DATA_TYPE::Array2:
    case SAVE_DATA_TYPE::Array3: {
      const auto code = readElementCode(file);
      if (!code) return nullptr;
      ElementType element{*code, {}};
      // An enumeration element stays unnamed, matching what SaveTraits of an array describes; a
      // name on one side alone would make widensInto refuse equal codes.
      if (*code == SAVE_DATA_TYPE::CustomClass) element.mName = file.readString();
      return std::make_unique<ArraySaveDataType>(type, std::move(name), std::move(element));
    }
    case SAVE_DATA_TYPE::List:
    case SAVE_DATA_TYPE::List2: {
      std::string self = file.readString();
      const auto code = readElementCode(file);
      if (!code) return nullptr;
      ElementType element{*code, {}};
      if (*code == SAVE_DATA_TYPE::CustomClass) {
        element.mName = file.readString();
      } else {
        // A name that does not map back leaves the element unnamed: the list is read, but no
        // field's list is of that type.
        element.mName =
            SaveTypeNames::listElementName(self, type == SAVE_DATA_TYPE::List2).value_or("");
      }
      return std::make_unique<ListSaveDataType>(type, std::move(name), std::move(self),
                                                std::move(element));
    }
    case SAVE_DATA_TYPE::Dictionary: {
      std::string self = file.readString();
      // Both codes are read before either is tested, and the key's comes first, as SaveClassParam
      // writes them.
      const auto keyCode = readElementCode(file);
      const auto valueCode = readElementCode(file);
      if (!keyCode || !valueCode) return nullptr;
      // The value's class name is stored for objects; an enumeration's comes back from the
      // type name.
      ElementType value{*valueCode, {}};
      if (*valueCode == SAVE_DATA_TYPE::CustomClass) {
        value.mName = file.readString();
      } else if (const auto names = SaveTypeNames::dicElementNames(self)) {
        // The name is filled in for base values too, but the DicSaveDataType constructor drops it
        // for those.
        value.mName = names->second;
      }
      // The key goes in without a name because the description keeps just its code.
      return std::make_unique<DicSaveDataType>(std::move(name), std::move(self),
                                               ElementType{*keyCode, {}}, std::move(value));
    }
    case SAVE_DATA_TYPE::CustomClass:
      return std::make_unique<CustomSaveDataType>(std::move(name), file.readString());
    case SAVE_DATA_TYPE::Enum:
      return std::make_unique<EnumSaveDataType>(std::move(name), file.readString());
    default:
      return nullptr;
  }
}

// ---- BaseSaveDataType ------------------------------------------------------------------------

void BaseSaveDataType::SaveClassParam(BinaryWriter& file) const {
  // A signed byte is enough for the codes, the largest being 100 of a possible 127.
  file.writeByte(int8_t(mType));
  file.writeString(mPropertyName);
}

bool BaseSaveDataType::loadsFrom(const BaseSaveDataType& source) const {
  // Objects and enumerations inherit this test, so for them just the codes are compared. A field
  // that now has another class passes here and is refused when SaveTraits compares class names;
  // another enumeration passes and takes the stored number.
  return widensInto(source.mType, mType);
}

std::string BaseSaveDataType::typeName() const {
  // at() would throw for codes above 7, so the kinds with such codes override this.
  return std::string(SaveTypeNames::KeyWord.at(size_t(mType)));
}

void BaseSaveDataType::SaveContent(SaveWriter& file, const SaveValue& value) const {
  file.SaveProperty(SaveTypeNames::baseType(mType), value);
}

SaveValue BaseSaveDataType::LoadContent(SaveReader& file) const {
  return file.LoadProperty(SaveTypeNames::baseType(mType));
}

// ---- ArraySaveDataType -----------------------------------------------------------------------

namespace {

void writeArray(SaveWriter& file, const ElementType& element, const SaveValue& value, int levels) {
  // A value that holds no list is written as count 0, the same as an empty one. For two levels,
  // {{1,2},{3}} gives the outer count 2, then count 2 with items 1 and 2, then count 1 with item
  // 3.
  const auto* list = std::get_if<SaveList>(&value.mData);
  file.writer().writeInt(list ? int32_t(list->mItems.size()) : 0);
  if (!list) return;
  for (const SaveValue& item : list->mItems) {
    if (levels > 1) {
      writeArray(file, element, item, levels - 1);
    } else {
      file.SaveProperty(element, item);
    }
  }
}

SaveValue readArray(SaveReader& file, const ElementType& element, int levels) {
  // This is the fewest bytes one item can take: an inner array has at least its own int32 count,
  // an innermost element its code's minimum.
  const int32_t count = file.readCount(levels > 1 ? 4 : minValueBytes(element.mType));
  // An empty inner array becomes a none item, which still occupies its place in the outer list;
  // assignSequence turns it back into an empty array.
  if (count <= 0) return {};
  // The list carries the stored element type, not the field's current one, so that assignment can
  // check whether it widens.
  SaveList list{element, {}};
  for (int32_t i = 0; i < count; ++i) {
    list.mItems.push_back(levels > 1 ? readArray(file, element, levels - 1)
                                     : file.LoadProperty(element));
  }
  return {std::move(list)};
}

}  // namespace

// Names for codes other than 100 are discarded, so a description built by the program and one read
// from the file compare equal.
ArraySaveDataType::ArraySaveDataType(SAVE_DATA_TYPE type, std::string propertyName,
                                     ElementType element)
    : BaseSaveDataType(type, std::move(propertyName)),
      mArrayDataType(element.mType),
      mCustomClassName(element.mType == SAVE_DATA_TYPE::CustomClass ? std::move(element.mName)
                                                                    : std::string()) {}

int ArraySaveDataType::levels() const {
  // Relies on the three array codes being consecutive: Array2 gives 9 - 8 + 1 = 2.
  return int(mType) - int(SAVE_DATA_TYPE::Array) + 1;
}

void ArraySaveDataType::SaveClassParam(BinaryWriter& file) const {
  BaseSaveDataType::SaveClassParam(file);
  file.writeInt(int32_t(mArrayDataType));
  if (mArrayDataType == SAVE_DATA_TYPE::CustomClass) file.writeString(mCustomClassName);
}

bool ArraySaveDataType::loadsFrom(const BaseSaveDataType& source) const {
  const auto* array = dynamic_cast<const ArraySaveDataType*>(&source);
  // The cast gives null for another kind, and equal codes mean equal depth. Int16[] loads into
  // Int32[], but not into Int32[][].
  return array && array->mType == mType && widensInto(array->element(), element());
}

std::string ArraySaveDataType::typeName() const {
  std::string name = mArrayDataType == SAVE_DATA_TYPE::CustomClass ? mCustomClassName
                     : mArrayDataType == SAVE_DATA_TYPE::Enum
                         ? "Enum"
                         : std::string(SaveTypeNames::KeyWord.at(size_t(mArrayDataType)));
  for (int i = 0; i < levels(); ++i) name += "[]";
  return name;
}

void ArraySaveDataType::SaveContent(SaveWriter& file, const SaveValue& value) const {
  writeArray(file, element(), value, levels());
}

SaveValue ArraySaveDataType::LoadContent(SaveReader& file) const {
  return readArray(file, element(), levels());
}

// ---- ListSaveDataType ------------------------------------------------------------------------

namespace {

void writeList(SaveWriter& file, const ElementType& element, const SaveValue& value, bool ofLists) {
  const auto* list = std::get_if<SaveList>(&value.mData);
  file.writer().writeInt(list ? int32_t(list->mItems.size()) : 0);
  if (!list) return;
  for (const SaveValue& item : list->mItems) {
    if (ofLists) {
      // An inner list has no name string before it, just its count; names appear at the innermost
      // level alone.
      writeList(file, element, item, false);
      continue;
    }
    // An object is preceded by its own class name, which readList passes to LoadData. An absent
    // object has none to give, so the declared element name stands in.
    const auto* object = std::get_if<SaveObject>(&item.mData);
    file.writer().writeString(object ? object->mClass->mName
                                     : SaveTypeNames::getClassNameByType(element));
    file.SaveProperty(element, item);
  }
}

SaveValue readList(SaveReader& file, const ElementType& element, bool ofLists) {
  // Each innermost element has a name string before it, at least one byte for its length, so an
  // Int32 element takes no less than 1 + 4 = 5 bytes.
  const int32_t count = file.readCount(ofLists ? 4 : 1 + minValueBytes(element.mType));
  if (count <= 0) return {};
  SaveList list{element, {}};
  for (int32_t i = 0; i < count; ++i) {
    if (ofLists) {
      list.mItems.push_back(readList(file, element, false));
      continue;
    }
    // Only an object's class name matters: the element's body is that class's.
    const std::string className = file.reader().readString();
    // For base values and enumerations the name goes unused, but its bytes still had to be
    // consumed, or they would be read as the value.
    list.mItems.push_back(element.mType == SAVE_DATA_TYPE::CustomClass
                              ? file.LoadData(className, true)
                              : file.LoadProperty(element));
  }
  return {std::move(list)};
}

}  // namespace

// Unlike an array, a list keeps the element name for every code, so loadsFrom can tell lists of
// two different enumerations apart.
ListSaveDataType::ListSaveDataType(SAVE_DATA_TYPE type, std::string propertyName,
                                   std::string selfClassName, ElementType element)
    : BaseSaveDataType(type, std::move(propertyName)),
      mSelfClassName(std::move(selfClassName)),
      mListDataType(element.mType),
      mCustomClassName(std::move(element.mName)) {}

void ListSaveDataType::SaveClassParam(BinaryWriter& file) const {
  BaseSaveDataType::SaveClassParam(file);
  file.writeString(mSelfClassName);
  file.writeInt(int32_t(mListDataType));
  // An enumeration's name is not written again, since LoadClassParam recovers it from
  // mSelfClassName.
  if (mListDataType == SAVE_DATA_TYPE::CustomClass) file.writeString(mCustomClassName);
}

bool ListSaveDataType::loadsFrom(const BaseSaveDataType& source) const {
  const auto* list = dynamic_cast<const ListSaveDataType*>(&source);
  // The lists' type names are not compared, because they differ whenever elements widen:
  // "List<Int16>" loads into "List<Int32>".
  return list && list->mType == mType && widensInto(list->element(), element());
}

void ListSaveDataType::SaveContent(SaveWriter& file, const SaveValue& value) const {
  writeList(file, element(), value, mType == SAVE_DATA_TYPE::List2);
}

SaveValue ListSaveDataType::LoadContent(SaveReader& file) const {
  return readList(file, element(), mType == SAVE_DATA_TYPE::List2);
}

// ---- DicSaveDataType -------------------------------------------------------------------------

DicSaveDataType::DicSaveDataType(std::string propertyName, std::string selfClassName,
                                 ElementType key, ElementType value)
    : BaseSaveDataType(SAVE_DATA_TYPE::Dictionary, std::move(propertyName)),
      mSelfClassName(std::move(selfClassName)),
      mKeyType(key.mType),
      mValueType(value.mType),
      mCustomClassName(isBaseProperty(value.mType) ? std::string() : std::move(value.mName)) {}

void DicSaveDataType::SaveClassParam(BinaryWriter& file) const {
  BaseSaveDataType::SaveClassParam(file);
  file.writeString(mSelfClassName);
  file.writeInt(int32_t(mKeyType));
  file.writeInt(int32_t(mValueType));
  if (mValueType == SAVE_DATA_TYPE::CustomClass) file.writeString(mCustomClassName);
}

bool DicSaveDataType::loadsFrom(const BaseSaveDataType& source) const {
  // Base values have an empty mCustomClassName on both sides, so equal codes match; values that
  // are both classes, or both enumerations, must also share a name.
  const auto* dic = dynamic_cast<const DicSaveDataType*>(&source);
  // The description does not name a key's enumeration; the map value's own key type is compared
  // when it is assigned.
  return dic && widensInto(dic->mKeyType, mKeyType) &&
         widensInto(ElementType{dic->mValueType, dic->mCustomClassName},
                    ElementType{mValueType, mCustomClassName});
}

void DicSaveDataType::SaveContent(SaveWriter& file, const SaveValue& value) const {
  BinaryWriter& out = file.writer();
  const auto* map = std::get_if<SaveMap>(&value.mData);
  // Nothing follows a zero count, neither codes nor names, and LoadContent returns at the same
  // point.
  if (!map || map->mEntries.empty()) return out.writeInt(0);
  out.writeInt(int32_t(map->mEntries.size()));
  // The codes come from the map value itself, not from this description. An enumeration's name
  // directly follows its code; a class name is not written, so loading depends on the description
  // for it.
  out.writeInt(int32_t(map->mKey.mType));
  if (map->mKey.mType == SAVE_DATA_TYPE::Enum) out.writeString(map->mKey.mName);
  out.writeInt(int32_t(map->mValue.mType));
  if (map->mValue.mType == SAVE_DATA_TYPE::Enum) out.writeString(map->mValue.mName);
  for (const SaveMapEntry& entry : map->mEntries) {
    file.SaveProperty(map->mKey, entry.mKey);
    file.SaveProperty(map->mValue, entry.mValue);
  }
}

SaveValue DicSaveDataType::LoadContent(SaveReader& file) const {
  BinaryReader& in = file.reader();
  // Every entry takes at least two bytes, whatever its codes.
  const int32_t count = file.readCount(2);
  // Reading the codes after a zero count would consume bytes of whatever is stored next.
  if (count <= 0) return {};
  // The value's own codes decide how it is read; a key or value of code 90 names its
  // enumeration, and objects are of the class this description names.
  ElementType key{SAVE_DATA_TYPE(in.readInt()), {}};
  // The code is tested before baseType looks it up, as that table covers codes 0-7 alone. Objects
  // are refused as keys.
  if (!isBaseOrCustomProperty(key.mType) || key.mType == SAVE_DATA_TYPE::CustomClass) {
    file.fail(fmt::format("未知的键类型:{}", int32_t(key.mType)));
  }
  // The name matters even for base codes: assignment compares key types with widensInto, which
  // wants equal names when the codes are equal.
  key.mName = key.mType == SAVE_DATA_TYPE::Enum ? in.readString()
                                                : SaveTypeNames::baseType(key.mType).mName;
  ElementType value{SAVE_DATA_TYPE(in.readInt()), {}};
  if (!isBaseOrCustomProperty(value.mType)) {
    file.fail(fmt::format("未知的值类型:{}", int32_t(value.mType)));
  }
  if (value.mType == SAVE_DATA_TYPE::Enum) {
    value.mName = in.readString();
  } else if (value.mType == SAVE_DATA_TYPE::CustomClass) {
    // The value stores no class name, so a description whose values are not objects has none to
    // offer for reading them.
    if (mValueType != SAVE_DATA_TYPE::CustomClass) file.fail("字典值的类未知:" + mPropertyName);
    value.mName = mCustomClassName;
  } else {
    value.mName = SaveTypeNames::baseType(value.mType).mName;
  }
  // With the codes known, the count can be checked more tightly than at two bytes an entry: Int32
  // to Int64 needs 4 + 8 = 12, so 10 entries need 120 bytes. The 64-bit product cannot overflow,
  // as an entry's minimum is at most 24.
  const size_t entryBytes = minValueBytes(key.mType) + minValueBytes(value.mType);
  if (uint64_t(count) * entryBytes > in.remaining()) {
    file.fail(fmt::format("字典数量超出剩余数据:{}", count));
  }
  // key and value are moved from here, so the loop uses the types held in map.
  SaveMap map{std::move(key), std::move(value), {}};
  for (int32_t i = 0; i < count; ++i) {
    // The key must be read first, as SaveContent writes it. Duplicate keys are kept in mEntries;
    // for a std::map field, insert_or_assign later lets the last one win.
    SaveValue k = file.LoadProperty(map.mKey);
    SaveValue v = file.LoadProperty(map.mValue);
    map.mEntries.push_back({std::move(k), std::move(v)});
  }
  return {std::move(map)};
}

// ---- CustomSaveDataType, EnumSaveDataType ----------------------------------------------------

CustomSaveDataType::CustomSaveDataType(std::string propertyName, std::string className)
    : BaseSaveDataType(SAVE_DATA_TYPE::CustomClass, std::move(propertyName)),
      mClassName(std::move(className)) {}

void CustomSaveDataType::SaveClassParam(BinaryWriter& file) const {
  BaseSaveDataType::SaveClassParam(file);
  file.writeString(mClassName);
}

void CustomSaveDataType::SaveContent(SaveWriter& file, const SaveValue& value) const {
  file.SaveData(value, true);
}

SaveValue CustomSaveDataType::LoadContent(SaveReader& file) const {
  // The class comes from the description, whereas a list takes it from the string before each
  // element.
  return file.LoadData(mClassName, true);
}

EnumSaveDataType::EnumSaveDataType(std::string propertyName, std::string enumName)
    : BaseSaveDataType(SAVE_DATA_TYPE::Enum, std::move(propertyName)),
      mEnumName(std::move(enumName)) {}

void EnumSaveDataType::SaveClassParam(BinaryWriter& file) const {
  BaseSaveDataType::SaveClassParam(file);
  // A single enumeration stores its name outright, having no container type name to recover it
  // from.
  file.writeString(mEnumName);
}

void EnumSaveDataType::SaveContent(SaveWriter& file, const SaveValue& value) const {
  file.SaveProperty({mType, mEnumName}, value);
}

SaveValue EnumSaveDataType::LoadContent(SaveReader& file) const {
  return file.LoadProperty({mType, mEnumName});
}

}  // namespace tl
