// SaveValue: one saved value as the file holds it, apart from any C++ class. A save is turned
// into these values before a byte is written, and a file is read into them completely before a
// field is assigned, so a broken file never reaches the game's objects.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/Vector3.h"
#include "save/SaveDataType.h"

namespace tl {

struct SaveValue;
struct SaveMapEntry;
struct SaveClassData;

// An array (codes 8-10, one SaveList per level) or a list (11; 12 is a list of lists).
struct SaveList {
  ElementType mElement;  // the innermost element, at every level
  std::vector<SaveValue> mItems;
};

// A map with the key and value types stored in it.
struct SaveMap {
  ElementType mKey;
  ElementType mValue;
  std::vector<SaveMapEntry> mEntries;
};

// An object: its class as the schema describes it, and one value per described field, in the
// description's order.
struct SaveObject {
  const SaveClassData* mClass = nullptr;
  std::vector<SaveValue> mFields;
};

// None (std::monostate) stands for an absent string ("", "null"), a container stored with count
// 0 and an absent object. Codes 3 and 90 both hold int32_t.
struct SaveValue {
  using Data = std::variant<std::monostate, bool, int8_t, int16_t, int32_t, int64_t, float,
                            std::string, engine::Vector3, SaveList, SaveMap, SaveObject>;
  Data mData;

  bool isNone() const { return std::holds_alternative<std::monostate>(mData); }
};

struct SaveMapEntry {
  SaveValue mKey;
  SaveValue mValue;
};

}  // namespace tl
