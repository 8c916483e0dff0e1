/*
 * Applies the row's value operation; the trigger only decides its direction.
 */
#include "rules/SetExParamEvt.h"

#include "rules/ValueTools.h"

namespace tl {

void SetExParamEvt::DoEvent(BaseObj* trigger) {
  ValueTools::SetValue(*mData, trigger != nullptr, nullptr);
}

}  // namespace tl
