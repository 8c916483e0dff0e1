// Singleton<T>: a plain class reached through Ins(), made with T's default construction on first
// access. Main thread only, so there is no locking.
//
// The instance lives to the end of the process and is never destroyed: objects with static
// storage elsewhere (the table registry's formula objects, which leave the bus in their
// destructors) end after main in an order no translation unit controls, and each of them must
// still find the bus it unsubscribes from. Resetting the state (resetGameState) assigns a fresh
// T to the same instance.
#pragma once

namespace tl {

template <class T>
class Singleton {
 public:
  static T& Ins() {
    // Reachable from this pointer to the end, so the leak checker does not count it.
    static T* const instance = new T();
    return *instance;
  }
};

}  // namespace tl
