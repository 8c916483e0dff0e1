#include "run/RunClasses.h"

#include "engine/ComponentRegistry.h"
#include "run/TxtDirector.h"
#include "run/TxtGameWorldEvt.h"
#include "tables/ReflexTools.h"

namespace tl {

void registerRunClasses() {
  ReflexTools::registerClass<TxtGameWorldEvt>("TxtGameWorldEvt");
}

void registerRunComponents(engine::ComponentRegistry& registry) {
  registry.add<BaseDirector>("BaseDirector").inherits("BaseActor");
  registry.add<TxtDirector>("TxtDirector").inherits("BaseDirector");
}

}  // namespace tl
