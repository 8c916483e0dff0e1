/*
 * Sets an actor's target actor together with that actor's node, and puts a carried actor at its
 * offset from the carrying node, which BaseActor::logic1 requests.
 */
#include "app/AssociateMgr.h"

#include "app/BaseActor.h"
#include "app/TransformTools.h"

namespace tl {

void AssociateMgr::setTargetActor(BaseActor* actor) {
  mTargetActor = actor;
  mTarget = actor ? &actor->node() : nullptr;
}

void AssociateMgr::refreshBeCtrller() {
  BaseActor* carried = mBeCtrller.get();
  engine::Node* ctrlNode = mCtrlNode.get();
  if (!carried || !ctrlNode) return;
  TransformTools::setWorldPosition(carried->node(),
                                   TransformTools::GetForwardDisPos(*ctrlNode, mDisPos, false));
}

}  // namespace tl
