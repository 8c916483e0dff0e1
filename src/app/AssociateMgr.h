// AssociateMgr: an actor's links to related objects: what it aims at, what last acted on it, and
// an actor it carries along on one of its nodes (the action framework's; the text game sets none).
#pragma once

#include "app/ActorThing.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

namespace tl {

class AssociateMgr : public ActorThing {
 public:
  engine::Handle<engine::Node> mTarget;
  engine::Handle<BaseActor> mTargetActor;
  engine::Handle<BaseActor> mSource;
  engine::Handle<BaseActor> mBeCtrller;
  engine::Handle<engine::Node> mCtrlNode;
  // Offset of the carried actor along the carrying node's right, up and forward axes.
  engine::Vector3 mDisPos;

  // Aims at nothing.
  void init() override { setTargetActor(nullptr); }
  void setTargetActor(BaseActor* actor);
  void setTarget(engine::Node* node) { mTarget = node; }
  engine::Node* getTarget() const { return mTarget.get(); }
  BaseActor* getTarActor() const { return mTargetActor.get(); }
  void setSource(BaseActor* source) { mSource = source; }
  BaseActor* getSource() const { return mSource.get(); }
  void clearBeCtrller() { mBeCtrller.reset(); }
  // Places the carried actor at its offset from the carrying node.
  void refreshBeCtrller();
};

}  // namespace tl
