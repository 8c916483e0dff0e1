// A plain object owned by an actor (its state machine, states and state ends).
#pragma once

namespace tl {

class BaseActor;

class ActorThing {
 public:
  virtual ~ActorThing() = default;
  virtual void init() {}
  BaseActor* getOwner() const { return mOwner; }
  void setOwner(BaseActor* owner) { mOwner = owner; }

 protected:
  BaseActor* mOwner = nullptr;  // owns this thing
};

}  // namespace tl
