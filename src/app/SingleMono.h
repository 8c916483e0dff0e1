// SingleMono<T>: a scene component that stores itself as the instance at its creation. Ins() is
// none before any instance was created and again once that one is destroyed.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace tl {

template <class T>
class SingleMono : public engine::Component {
 public:
  static T* Ins() { return mIns.get(); }

 protected:
  void onCreate() override { mIns = static_cast<T*>(this); }

 private:
  static inline engine::Handle<T> mIns;
};

}  // namespace tl
