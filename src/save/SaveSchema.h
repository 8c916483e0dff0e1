// A save schema: the saved classes with their field descriptions. The program's own schema is
// the one written; the schema stored in a file is the one its data is read by.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "save/SaveDataType.h"

namespace tl {

// One saved class: its name and its field descriptions in declaration order.
struct SaveClassData {
  std::string mName;
  std::vector<std::unique_ptr<BaseSaveDataType>> mFields;

  // The first description of that field name, or none.
  const BaseSaveDataType* find(std::string_view propertyName) const;
};

// Classes by name, in the order they were added (the order of a file's class entries). Entries
// keep their address for the schema's lifetime, moves included.
class SaveSchema {
 public:
  const SaveClassData* find(std::string_view className) const;
  // Adds the class, or replaces the entry of that name where it stands.
  const SaveClassData& put(SaveClassData data);
  const std::vector<std::unique_ptr<SaveClassData>>& classes() const { return mClasses; }
  size_t size() const { return mClasses.size(); }

 private:
  std::vector<std::unique_ptr<SaveClassData>> mClasses;
};

}  // namespace tl
