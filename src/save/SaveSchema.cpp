/*
 * Answers lookups by scanning in stored order with exact name comparison; a miss gives null.
 */
#include "save/SaveSchema.h"

namespace tl {

const BaseSaveDataType* SaveClassData::find(std::string_view propertyName) const {
  for (const auto& field : mFields) {
    if (field->mPropertyName == propertyName) return field.get();
  }
  return nullptr;
}

const SaveClassData* SaveSchema::find(std::string_view className) const {
  for (const auto& entry : mClasses) {
    if (entry->mName == className) return entry.get();
  }
  return nullptr;
}

const SaveClassData& SaveSchema::put(SaveClassData data) {
  for (auto& entry : mClasses) {
    // Assigning into the existing object keeps its address and place, but destroys its former
    // field descriptions, so pointers to those end here.
    if (entry->mName == data.mName) {
      *entry = std::move(data);
      return *entry;
    }
  }
  mClasses.push_back(std::make_unique<SaveClassData>(std::move(data)));
  return *mClasses.back();
}

}  // namespace tl
