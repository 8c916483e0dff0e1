// Singleton<T>: a plain class reached through Ins(), made with T's default construction on first
// access. Main thread only, so there is no locking.
#pragma once

#include <memory>

namespace tl {

template <class T>
class Singleton {
 public:
  static T& Ins() {
    if (!mIns) mIns = std::make_unique<T>();
    return *mIns;
  }

 private:
  static inline std::unique_ptr<T> mIns;
};

}  // namespace tl
