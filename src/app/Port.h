// Port<T>: how a lower layer finds what a higher layer registered at start-up to answer the port
// T (a small interface of this folder). The higher layer registers how to find itself, so a port
// answers none before that, and after the answering object is gone if the finder says so.
#pragma once

namespace tl {

template <class T>
class Port {
 public:
  using Finder = T* (*)();
  static void Register(Finder finder) { mFinder = finder; }
  // What answers the port, or none.
  static T* Get() { return mFinder ? mFinder() : nullptr; }

 private:
  static inline Finder mFinder = nullptr;
};

}  // namespace tl
