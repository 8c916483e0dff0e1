// Field tables: every saved class declares, next to itself, the fields the save file holds, in
// declaration order. The code of a field follows from its member's C++ type:
//
//   bool 0 · int8_t 1 · int16_t 2 · int32_t 3 · int64_t 4 · float 5 · engine::Vector3 7
//   std::string, std::optional<std::string>   6   ("", "null" and none are written "null")
//   SaveArray<E> 8 · SaveArray<SaveArray<E>> 9 · SaveArray<SaveArray<SaveArray<E>>> 10
//   std::vector<E> 11 · std::vector<std::vector<E>> 12
//   std::map<K, V>, OrderedMap<K, V> 13   (K: codes 0-6 or an enumeration; V: an element)
//   an enumeration 90   (an int32; named by saveEnumName(E), found by argument lookup)
//   a saved class C, std::unique_ptr<C>, std::shared_ptr<C>, std::optional<C>   100
//
// An element E is a type of codes 0-7, 90 or 100. A saved enumeration has a fixed underlying
// type (enum class) and, beside it, `constexpr std::string_view saveEnumName(E) { return "E"; }`.
//
// A file of an older build may hold a field under another type than its member has now. Its
// values load where that loses nothing: an integer into a wider one (SByte, Int16, Int32, Int64;
// an enumeration is its Int32, so Int32 and enumerations load into each other), and arrays, lists
// and maps whose elements, keys or values widen so, element by element. Any other change (a
// narrower integer, Single and integers, String and numbers, Boolean and numbers, another
// container) drops the field with a warning naming both types; the member keeps its value.
// Fields the file holds and the class no longer has are dropped quietly.
//
// The file does not tell an empty container from none: a container is written with count 0 and
// reads back as none. A field that may be none says so (std::optional, std::unique_ptr,
// std::shared_ptr); a plain field given none takes its empty value ("", an empty container, a
// freshly made object).
//
// A saved class, e.g.:
//
//   struct Goods {
//     int32_t mID = 0;
//     int8_t mNum = 0;
//     static const SaveFieldTable<Goods>& saveFields() {
//       static const SaveFieldTable<Goods> table(
//           "Goods", {field("mID", &Goods::mID), field("mNum", &Goods::mNum)});
//       return table;
//     }
//   };
//
// Sections: tables · traits of the field types · field()
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Vector3.h"
#include "save/SaveDataType.h"
#include "save/SaveSchema.h"
#include "save/SaveValue.h"
#include "util/OrderedMap.h"

namespace tl {

class SaveDataMgr;
class SaveClassTable;

// SaveDataMgr::AddToNowClass, for the field types that reach a class (declared here so that
// field tables need not include the manager).
void registerSaveClass(SaveDataMgr& mgr, const SaveClassTable& table);

// An array (codes 8-10): a sequence whose length the file stores; nest it for more levels.
// Lists are std::vector.
template <class T>
struct SaveArray : std::vector<T> {
  using std::vector<T>::vector;
};

// A stored value that does not fit the field it would be assigned to.
class SaveBindError : public std::runtime_error {
 public:
  explicit SaveBindError(const std::string& what) : std::runtime_error(what) {}
};

// The field a stored value is being assigned to.
struct SaveBinding {
  const SaveSchema& mNow;
  std::string_view mClassName;
  std::string_view mPropertyName;

  // Logs "SaveDataMgr.LoadData Error! 类:<class> 属性:<field> " + what.
  void error(std::string_view what) const;
  // Logs the warning that the field, stored as `stored`, is dropped because its values cannot
  // load into its `current` type without loss: "SaveDataMgr.LoadData Warning! 类:<class>
  // 属性:<field> 存档类型:<stored type> 当前类型:<current type> 不能无损转换，已略过该字段".
  void droppedRetyped(const BaseSaveDataType& stored, const BaseSaveDataType& current) const;
};

// ---- tables ----------------------------------------------------------------------------------

// What the manager needs of a field table: the class's save name and its field descriptions.
class SaveClassTable {
 public:
  explicit SaveClassTable(std::string name) : mName(std::move(name)) {}
  virtual ~SaveClassTable() = default;
  SaveClassTable(const SaveClassTable&) = delete;
  SaveClassTable& operator=(const SaveClassTable&) = delete;

  const std::string& name() const { return mName; }
  // The descriptions in declaration order; the classes the fields reach are registered first.
  virtual std::vector<std::unique_ptr<BaseSaveDataType>> describeFields(SaveDataMgr& mgr) const = 0;

 private:
  std::string mName;
};

// One saved field of class C: its name and how its member is described, saved and assigned.
template <class C>
struct SaveField {
  std::string mName;
  std::function<std::unique_ptr<BaseSaveDataType>(SaveDataMgr&)> mDescribe;
  std::function<SaveValue(const C&, const SaveSchema&)> mSave;
  // Throws SaveBindError, leaving the member as it was, when the value does not fit.
  std::function<void(C&, const SaveValue&, const SaveBinding&)> mLoad;
};

template <class C>
class SaveFieldTable final : public SaveClassTable {
 public:
  SaveFieldTable(std::string name, std::vector<SaveField<C>> fields)
      : SaveClassTable(std::move(name)), mFields(std::move(fields)) {}

  const std::vector<SaveField<C>>& fields() const { return mFields; }
  const SaveField<C>* find(std::string_view propertyName) const {
    for (const SaveField<C>& field : mFields) {
      if (field.mName == propertyName) return &field;
    }
    return nullptr;
  }

  std::vector<std::unique_ptr<BaseSaveDataType>> describeFields(SaveDataMgr& mgr) const override {
    std::vector<std::unique_ptr<BaseSaveDataType>> types;
    for (const SaveField<C>& field : mFields) types.push_back(field.mDescribe(mgr));
    return types;
  }

  // The object as a value of the program's schema, which holds the class once it is registered.
  SaveValue save(const C& object, const SaveSchema& now) const {
    const SaveClassData* described = now.find(name());
    if (!described) throw std::logic_error("SaveFieldTable.save: " + name() + " is not registered");
    SaveObject value{described, {}};
    for (const SaveField<C>& field : mFields) value.mFields.push_back(field.mSave(object, now));
    return {std::move(value)};
  }

  // Assigns each stored field that the class still has and whose stored type loads into its
  // current one (BaseSaveDataType::loadsFrom); stored-only fields are dropped quietly, retyped
  // ones that would lose values with a warning, and the fields the file lacks keep their values.
  // A value that does not fit is logged and its field kept.
  void load(C& object, const SaveObject& stored, const SaveSchema& now) const {
    const SaveClassData* current = now.find(name());
    for (size_t i = 0; i < stored.mFields.size(); ++i) {
      const BaseSaveDataType& storedType = *stored.mClass->mFields[i];
      const SaveField<C>* field = find(storedType.mPropertyName);
      const BaseSaveDataType* currentType =
          current ? current->find(storedType.mPropertyName) : nullptr;
      if (!field || !currentType) continue;
      const SaveBinding binding{now, name(), field->mName};
      if (!currentType->loadsFrom(storedType)) {
        binding.droppedRetyped(storedType, *currentType);
        continue;
      }
      try {
        field->mLoad(object, stored.mFields[i], binding);
      } catch (const std::exception& e) {
        binding.error(e.what());
      }
    }
  }

 private:
  std::vector<SaveField<C>> mFields;
};

// ---- traits of the field types ---------------------------------------------------------------

// SaveTraits<T>: the code of T, its description, the classes it reaches, and its conversions to
// and from a SaveValue. Element types also answer their ElementType.
template <class T>
struct SaveTraits {
  static_assert(sizeof(T) == 0,
                "this type cannot be saved; SaveFields.h lists the types that can (an "
                "enumeration needs saveEnumName, a class a static saveFields())");
};

template <class T>
concept SavedClass = std::is_class_v<T> && requires {
  { T::saveFields() } -> std::same_as<const SaveFieldTable<T>&>;
};

template <class E>
concept SavedEnum = std::is_enum_v<E> && requires(E e) {
  { saveEnumName(e) } -> std::convertible_to<std::string_view>;
};

template <class T>
concept SaveElement = isBaseOrCustomProperty(SaveTraits<T>::code);

namespace detail {

// The value as T; SaveBindError when it holds another kind.
template <class T>
const T& heldValue(const SaveValue& value, std::string_view expected) {
  const T* held = std::get_if<T>(&value.mData);
  if (!held) throw SaveBindError("存档值不是" + std::string(expected));
  return *held;
}

template <class T>
concept SaveInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// The value as the integer T, which it may hold as any integer no wider than T (a field widened
// since the file was written); SaveBindError when it holds anything else.
template <SaveInteger T>
T heldInteger(const SaveValue& value, std::string_view expected) {
  T out{};
  const bool held = std::visit(
      [&out](const auto& stored) {
        using Stored = std::decay_t<decltype(stored)>;
        if constexpr (SaveInteger<Stored> && sizeof(Stored) <= sizeof(T)) {
          out = stored;
          return true;
        } else {
          return false;
        }
      },
      value.mData);
  if (!held) throw SaveBindError("存档值不是" + std::string(expected));
  return out;
}

// A list or array of the element type, each item converted by the item type's traits.
template <class Seq>
SaveValue sequenceValue(const Seq& items, const ElementType& element, const SaveSchema& now) {
  SaveList list{element, {}};
  for (const auto& item : items) {
    list.mItems.push_back(SaveTraits<typename Seq::value_type>::toValue(item, now));
  }
  return {std::move(list)};
}

// Assigns a stored list or array of the same element type, or of one that widens into it.
// Items that do not fit (objects of another class) are dropped and logged; the rest load.
template <class Seq>
void assignSequence(Seq& out, const SaveValue& value, const ElementType& element,
                    std::string_view typeName, const SaveBinding& binding) {
  if (value.isNone()) return out.clear();
  const auto* list = std::get_if<SaveList>(&value.mData);
  if (!list || !widensInto(list->mElement, element)) {
    throw SaveBindError("存档值不是" + std::string(typeName));
  }
  Seq items;
  for (const SaveValue& stored : list->mItems) {
    typename Seq::value_type item{};
    try {
      SaveTraits<typename Seq::value_type>::fromValue(item, stored, binding);
    } catch (const SaveBindError& e) {
      binding.error(std::string(e.what()) + " 已略过该元素");
      continue;
    }
    items.push_back(std::move(item));
  }
  out = std::move(items);
}

template <class T>
struct SaveListOf {
  static constexpr bool kOfLists = false;
  using Element = T;
};
template <class T>
struct SaveListOf<std::vector<T>> {
  static constexpr bool kOfLists = true;
  using Element = T;
};

template <class T>
struct SaveArrayOf {
  static constexpr int kLevels = 0;
  using Element = T;
};
template <class T>
struct SaveArrayOf<SaveArray<T>> {
  static constexpr int kLevels = 1 + SaveArrayOf<T>::kLevels;
  using Element = typename SaveArrayOf<T>::Element;
};

}  // namespace detail

// Codes 0-7.
template <class T, SAVE_DATA_TYPE Code>
struct SaveBaseTraits {
  static constexpr SAVE_DATA_TYPE code = Code;
  static ElementType elementType() { return SaveTypeNames::baseType(Code); }
  static std::unique_ptr<BaseSaveDataType> describe(std::string name) {
    return std::make_unique<BaseSaveDataType>(Code, std::move(name));
  }
  static void reach(SaveDataMgr&) {}
  static SaveValue toValue(const T& value, const SaveSchema&) { return {value}; }
  static void fromValue(T& out, const SaveValue& value, const SaveBinding&) {
    const std::string_view keyword = SaveTypeNames::KeyWord[size_t(Code)];
    if constexpr (detail::SaveInteger<T>) {
      out = detail::heldInteger<T>(value, keyword);
    } else {
      out = detail::heldValue<T>(value, keyword);
    }
  }
};

template <>
struct SaveTraits<bool> : SaveBaseTraits<bool, SAVE_DATA_TYPE::Bool> {};
template <>
struct SaveTraits<int8_t> : SaveBaseTraits<int8_t, SAVE_DATA_TYPE::Byte> {};
template <>
struct SaveTraits<int16_t> : SaveBaseTraits<int16_t, SAVE_DATA_TYPE::Short> {};
template <>
struct SaveTraits<int32_t> : SaveBaseTraits<int32_t, SAVE_DATA_TYPE::Int> {};
template <>
struct SaveTraits<int64_t> : SaveBaseTraits<int64_t, SAVE_DATA_TYPE::Long> {};
template <>
struct SaveTraits<float> : SaveBaseTraits<float, SAVE_DATA_TYPE::Float> {};
template <>
struct SaveTraits<engine::Vector3> : SaveBaseTraits<engine::Vector3, SAVE_DATA_TYPE::Vector3> {};

template <>
struct SaveTraits<std::string> : SaveBaseTraits<std::string, SAVE_DATA_TYPE::String> {
  static void fromValue(std::string& out, const SaveValue& value, const SaveBinding&) {
    out = value.isNone() ? std::string() : detail::heldValue<std::string>(value, "String");
  }
};

// Code 90.
template <SavedEnum E>
struct SaveTraits<E> {
  static constexpr SAVE_DATA_TYPE code = SAVE_DATA_TYPE::Enum;
  static ElementType elementType() { return {code, std::string(saveEnumName(E{}))}; }
  static std::unique_ptr<BaseSaveDataType> describe(std::string name) {
    return std::make_unique<EnumSaveDataType>(std::move(name), elementType().mName);
  }
  static void reach(SaveDataMgr&) {}
  static SaveValue toValue(const E& value, const SaveSchema&) {
    return {static_cast<int32_t>(value)};
  }
  static void fromValue(E& out, const SaveValue& value, const SaveBinding&) {
    out = static_cast<E>(detail::heldInteger<int32_t>(value, elementType().mName));
  }
};

// Code 100. None assigns a freshly made object.
template <SavedClass C>
struct SaveTraits<C> {
  static constexpr SAVE_DATA_TYPE code = SAVE_DATA_TYPE::CustomClass;
  static ElementType elementType() { return {code, C::saveFields().name()}; }
  static std::unique_ptr<BaseSaveDataType> describe(std::string name) {
    return std::make_unique<CustomSaveDataType>(std::move(name), C::saveFields().name());
  }
  static void reach(SaveDataMgr& mgr) { registerSaveClass(mgr, C::saveFields()); }
  static SaveValue toValue(const C& object, const SaveSchema& now) {
    return C::saveFields().save(object, now);
  }
  static void fromValue(C& out, const SaveValue& value, const SaveBinding& binding) {
    // C() rather than C{}: a class that is an aggregate with a base (enable_shared_from_this)
    // cannot be list-initialised from outside.
    if (value.isNone()) {
      out = C();
      return;
    }
    const auto* stored = std::get_if<SaveObject>(&value.mData);
    if (!stored || stored->mClass->mName != C::saveFields().name()) {
      throw SaveBindError("存档对象的类" + (stored ? stored->mClass->mName : std::string()) +
                          "不是" + C::saveFields().name());
    }
    C loaded = C();
    C::saveFields().load(loaded, *stored, binding.mNow);
    out = std::move(loaded);
  }
};

// Strings, containers and objects that may be none.
template <class X>
struct SaveTraits<std::optional<X>> : SaveTraits<X> {
  static_assert(SaveTraits<X>::code == SAVE_DATA_TYPE::String ||
                    (!isBaseProperty(SaveTraits<X>::code) &&
                     SaveTraits<X>::code != SAVE_DATA_TYPE::Enum),
                "only strings, containers and saved classes can be none in a save file");
  static SaveValue toValue(const std::optional<X>& value, const SaveSchema& now) {
    return value ? SaveTraits<X>::toValue(*value, now) : SaveValue{};
  }
  static void fromValue(std::optional<X>& out, const SaveValue& value, const SaveBinding& binding) {
    if (value.isNone()) return out.reset();
    X loaded{};
    SaveTraits<X>::fromValue(loaded, value, binding);
    out = std::move(loaded);
  }
};

template <SavedClass C>
struct SaveTraits<std::unique_ptr<C>> : SaveTraits<C> {
  static SaveValue toValue(const std::unique_ptr<C>& object, const SaveSchema& now) {
    return object ? SaveTraits<C>::toValue(*object, now) : SaveValue{};
  }
  static void fromValue(std::unique_ptr<C>& out, const SaveValue& value,
                        const SaveBinding& binding) {
    if (value.isNone()) return out.reset();
    auto loaded = std::make_unique<C>();
    SaveTraits<C>::fromValue(*loaded, value, binding);
    out = std::move(loaded);
  }
};

// Shared objects (an item that several lists hold) are written once per holder and load as
// separate objects.
template <SavedClass C>
struct SaveTraits<std::shared_ptr<C>> : SaveTraits<C> {
  static SaveValue toValue(const std::shared_ptr<C>& object, const SaveSchema& now) {
    return object ? SaveTraits<C>::toValue(*object, now) : SaveValue{};
  }
  static void fromValue(std::shared_ptr<C>& out, const SaveValue& value,
                        const SaveBinding& binding) {
    if (value.isNone()) return out.reset();
    auto loaded = std::make_shared<C>();
    SaveTraits<C>::fromValue(*loaded, value, binding);
    out = std::move(loaded);
  }
};

// Codes 8-10.
template <class T>
struct SaveTraits<SaveArray<T>> {
  using Element = typename detail::SaveArrayOf<SaveArray<T>>::Element;
  static constexpr int kLevels = detail::SaveArrayOf<SaveArray<T>>::kLevels;
  static_assert(kLevels <= 3, "arrays have at most three levels");
  static_assert(SaveElement<Element>, "an array holds base values, enumerations or objects");
  static constexpr SAVE_DATA_TYPE code =
      SAVE_DATA_TYPE(int32_t(SAVE_DATA_TYPE::Array) + kLevels - 1);

  // Arrays store an element's name only for objects.
  static ElementType element() {
    ElementType type = SaveTraits<Element>::elementType();
    if (type.mType != SAVE_DATA_TYPE::CustomClass) type.mName.clear();
    return type;
  }
  static std::unique_ptr<BaseSaveDataType> describe(std::string name) {
    return std::make_unique<ArraySaveDataType>(code, std::move(name), element());
  }
  static void reach(SaveDataMgr& mgr) { SaveTraits<Element>::reach(mgr); }
  static SaveValue toValue(const SaveArray<T>& items, const SaveSchema& now) {
    return detail::sequenceValue(items, element(), now);
  }
  static void fromValue(SaveArray<T>& out, const SaveValue& value, const SaveBinding& binding) {
    detail::assignSequence(out, value, element(), "数组", binding);
  }
};

// Codes 11 and 12.
template <class T>
struct SaveTraits<std::vector<T>> {
  static constexpr bool kOfLists = detail::SaveListOf<T>::kOfLists;
  using Element = typename detail::SaveListOf<T>::Element;
  static_assert(SaveElement<Element>,
                "a list holds base values, enumerations or objects, or lists of them");
  static constexpr SAVE_DATA_TYPE code = kOfLists ? SAVE_DATA_TYPE::List2 : SAVE_DATA_TYPE::List;

  static ElementType element() { return SaveTraits<Element>::elementType(); }
  static std::string typeName() { return SaveTypeNames::listTypeName(element(), kOfLists); }
  static std::unique_ptr<BaseSaveDataType> describe(std::string name) {
    return std::make_unique<ListSaveDataType>(code, std::move(name), typeName(), element());
  }
  static void reach(SaveDataMgr& mgr) { SaveTraits<Element>::reach(mgr); }
  static SaveValue toValue(const std::vector<T>& items, const SaveSchema& now) {
    return detail::sequenceValue(items, element(), now);
  }
  static void fromValue(std::vector<T>& out, const SaveValue& value, const SaveBinding& binding) {
    detail::assignSequence(out, value, element(), typeName(), binding);
  }
};

// Code 13. A stored map of the same key and value types loads, or one whose keys or values widen
// into them. Entries whose value does not fit (objects of another class) are dropped and logged.
// std::map writes its entries in key order, OrderedMap in its own order; both read the entries
// back in file order, so either loads a dictionary the other wrote.
namespace detail {
template <class Map, class K, class V>
struct SaveDictionaryTraits {
  static_assert(SaveTraits<K>::code == SAVE_DATA_TYPE::Enum ||
                    (isBaseProperty(SaveTraits<K>::code) &&
                     SaveTraits<K>::code != SAVE_DATA_TYPE::Vector3),
                "map keys are of codes 0-6 or enumerations");
  static_assert(SaveElement<V>, "map values are base values, enumerations or objects");
  static constexpr SAVE_DATA_TYPE code = SAVE_DATA_TYPE::Dictionary;

  static ElementType key() { return SaveTraits<K>::elementType(); }
  static ElementType value() { return SaveTraits<V>::elementType(); }
  static std::string typeName() { return SaveTypeNames::dicTypeName(key(), value()); }
  static std::unique_ptr<BaseSaveDataType> describe(std::string name) {
    return std::make_unique<DicSaveDataType>(std::move(name), typeName(), key(), value());
  }
  static void reach(SaveDataMgr& mgr) { SaveTraits<V>::reach(mgr); }
  static SaveValue toValue(const Map& map, const SaveSchema& now) {
    SaveMap stored{key(), value(), {}};
    for (const auto& [k, v] : map) {
      stored.mEntries.push_back({SaveTraits<K>::toValue(k, now), SaveTraits<V>::toValue(v, now)});
    }
    return {std::move(stored)};
  }
  static void fromValue(Map& out, const SaveValue& stored, const SaveBinding& binding) {
    if (stored.isNone()) return out.clear();
    const auto* map = std::get_if<SaveMap>(&stored.mData);
    if (!map || !widensInto(map->mKey, key()) || !widensInto(map->mValue, value())) {
      throw SaveBindError("存档值不是" + typeName());
    }
    Map entries;
    for (const SaveMapEntry& entry : map->mEntries) {
      K k{};
      V v{};
      try {
        SaveTraits<K>::fromValue(k, entry.mKey, binding);
        SaveTraits<V>::fromValue(v, entry.mValue, binding);
      } catch (const SaveBindError& e) {
        binding.error(std::string(e.what()) + " 已略过该项");
        continue;
      }
      entries.insert_or_assign(std::move(k), std::move(v));
    }
    out = std::move(entries);
  }
};
}  // namespace detail

template <class K, class V>
struct SaveTraits<std::map<K, V>> : detail::SaveDictionaryTraits<std::map<K, V>, K, V> {};
template <class K, class V>
struct SaveTraits<OrderedMap<K, V>> : detail::SaveDictionaryTraits<OrderedMap<K, V>, K, V> {};

// ---- field() ---------------------------------------------------------------------------------

// A saved field of class C bound to one of its members; the code follows from the member's type.
template <class C, class M>
SaveField<C> field(std::string name, M C::*member) {
  auto describe = [name](SaveDataMgr& mgr) {
    SaveTraits<M>::reach(mgr);
    return SaveTraits<M>::describe(name);
  };
  auto save = [member](const C& object, const SaveSchema& now) {
    return SaveTraits<M>::toValue(object.*member, now);
  };
  auto load = [member](C& object, const SaveValue& value, const SaveBinding& binding) {
    SaveTraits<M>::fromValue(object.*member, value, binding);
  };
  return {std::move(name), std::move(describe), std::move(save), std::move(load)};
}

}  // namespace tl
