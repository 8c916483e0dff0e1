// The callback kinds of the game. A callback is a delegate: copies of one delegate compare equal,
// so a listener is taken off the bus by the value that was added. Broadcasts and timers carry
// their payload as a list of boxed values.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tl {

// One boxed value of a payload. Enumerations (a value-location type, a world id) travel as their
// int32 number.
using BoxValue = std::variant<bool, int32_t, int64_t, float, std::string>;
using BoxList = std::vector<BoxValue>;

template <class... Args>
class Delegate {
 public:
  Delegate() = default;
  template <class F>
  requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate>)
      Delegate(F fun)
      : mFun(std::make_shared<const std::function<void(Args...)>>(std::move(fun))) {}

  explicit operator bool() const { return mFun != nullptr; }
  // Calls the target; an empty delegate does nothing. The target stays alive during the call
  // even when the delegate holding it is replaced or destroyed by the call.
  void operator()(Args... args) const {
    if (const auto fun = mFun) (*fun)(std::forward<Args>(args)...);
  }

  friend bool operator==(const Delegate& a, const Delegate& b) { return a.mFun == b.mFun; }

 private:
  std::shared_ptr<const std::function<void(Args...)>> mFun;
};

// CallBack<> takes nothing, CallBack<T> one value.
template <class... T>
using CallBack = Delegate<T...>;
// Takes a broadcast's payload.
using CallBackU = Delegate<const BoxList&>;

// A callback with the payload it is to be called with.
struct CallBackUData {
  CallBackU mFun{};
  BoxList mFunParam{};

  // Calls with a copy of the payload, so the call may replace this data.
  void doFun() const {
    const CallBackU fun = mFun;
    const BoxList param = mFunParam;
    fun(param);
  }
};

}  // namespace tl
