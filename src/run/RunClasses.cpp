/*
 * Ties component and field names to the director classes, so scene data can set the three waits;
 * TxtDirector names BaseDirector as its parent.
 */
#include "run/RunClasses.h"

#include "engine/ComponentRegistry.h"
#include "run/TxtDirector.h"

namespace tl {

void registerRunComponents(engine::ComponentRegistry& registry) {
  registry.add<BaseDirector>("BaseDirector")
      .inherits("BaseActor")
      .field("mWinSec", &BaseDirector::mWinSec)
      .field("mLoseSec", &BaseDirector::mLoseSec)
      .field("mFirstWaitSec", &BaseDirector::mFirstWaitSec);
  registry.add<TxtDirector>("TxtDirector").inherits("BaseDirector");
}

}  // namespace tl
