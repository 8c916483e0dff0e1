// The base of what the scene tree holds (nodes and components) and the weak handle that refers to
// one without owning it.
//
// Ownership: a node is owned by its parent (root nodes by the scene), a component by its node.
// Everyone else keeps a Handle; a raw pointer is only good until the end of the current pass.
//
// When a handle reads empty: destroy() only asks for destruction. From that moment the object
// answers isDestroying() and gets no more per-pass hooks, but it stays in place and every handle
// still reaches it. At the end of the current fixed step or frame the scene carries the
// destruction out (disable and destroy hooks, then deletion); from then on every handle to it
// reads empty. Code that must forget an object at the moment destruction is asked for (a run list)
// drops its own entry then.
#pragma once

#include <memory>
#include <type_traits>

namespace tl::engine {

namespace detail {
// Shared between an object and its handles; the object clears it when it is deleted.
struct Liveness {
  bool mAlive = true;
};
}  // namespace detail

class Object {
 public:
  Object() : mLiveness(std::make_shared<detail::Liveness>()) {}
  virtual ~Object() { mLiveness->mAlive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // True from the moment destruction of this object (or of a node above it) was asked for.
  virtual bool isDestroying() const { return mDestroyRequested; }

 protected:
  bool mDestroyRequested = false;

 private:
  template <class>
  friend class Handle;
  std::shared_ptr<detail::Liveness> mLiveness;
};

template <class From, class To>
concept PointsTo = std::is_convertible_v<From*, To*>;

// A reference to a node or component that reads empty once the object has been deleted. It does
// not keep the object alive. Handles compare equal when they were taken from the same object
// (also after it is gone).
template <class T>
class Handle {
 public:
  using element_type = T;

  Handle() = default;
  // Implicit, so a pointer read in this pass can be kept as a handle where one is wanted.
  Handle(T* object)
      : mObject(object),
        mLiveness(object ? static_cast<const Object*>(object)->mLiveness : nullptr) {}
  // A handle to a derived class converts to one to its base.
  template <PointsTo<T> U>
  Handle(const Handle<U>& other) : mObject(other.get()), mLiveness(other.mLiveness) {}

  // The object, or null once it has been deleted (or for an empty handle).
  T* get() const { return mLiveness && mLiveness->mAlive ? mObject : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Handle(); }

  // The object as a U, or an empty handle when it is gone or is not a U.
  template <class U>
  Handle<U> as() const {
    return Handle<U>(dynamic_cast<U*>(get()));
  }

  friend bool operator==(const Handle& a, const Handle& b) { return a.mLiveness == b.mLiveness; }

 private:
  template <class>
  friend class Handle;
  T* mObject = nullptr;
  std::shared_ptr<const detail::Liveness> mLiveness;
};

}  // namespace tl::engine
