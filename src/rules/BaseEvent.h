// BaseEvent: the base of every content action. Each row of the "Event" workbook becomes one
// event object of the class its page names; other content refers to events by id only.
#pragma once

#include <cstdint>

#include "tables/ReflexTools.h"
#include "tables/UniversData.h"

namespace tl {

class BaseObj;

class BaseEvent : public ReflexObject {
 public:
  // Reads the row id; the row stays owned by the table registry.
  explicit BaseEvent(const UniversData& data) : mID(data.getID()), mData(&data) {}

  // Resets the event for a new run.
  virtual void Clear() {}
  // Resolves references to other events, once all events exist.
  virtual void InitAfter() {}
  // Performs the event on behalf of trigger (nullptr for none).
  virtual void DoEvent(BaseObj* trigger) { (void)trigger; }

  int32_t GetID() const { return mID; }

  int32_t mID;
  const UniversData* mData;
};

}  // namespace tl
