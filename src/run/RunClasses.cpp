#include "run/RunClasses.h"

#include "run/TxtGameWorldEvt.h"
#include "tables/ReflexTools.h"

namespace tl {

void registerRunClasses() {
  ReflexTools::registerClass<TxtGameWorldEvt>("TxtGameWorldEvt");
}

}  // namespace tl
