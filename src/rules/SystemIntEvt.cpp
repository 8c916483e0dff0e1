/*
 * Saves the game when the row's type is 0 and ignores other types.
 */
#include "rules/SystemIntEvt.h"

#include "save/SaveDataMgr.h"

namespace tl {

void SystemIntEvt::DoEvent(BaseObj* trigger) {
  (void)trigger;
  if (mData->GetInt(PropertyType) == 0) SaveDataMgr::Ins().DoSave();
}

}  // namespace tl
