/*
 * Forwards calls to the activity in use and keeps one first-in, first-out queue for messages and
 * posted actions. The queue has no lock, so adding to it and pumping it belong on the same thread.
 */
#include "services/AndroidTools.h"

#include <utility>

#include "services/DesktopPlatform.h"

namespace tl {

namespace {

JavaActivity* gActivity = nullptr;

}  // namespace

JavaActivity& AndroidTools::activity() {
  if (gActivity) return *gActivity;
  return DesktopActivity::Ins();
}

void AndroidTools::setActivity(JavaActivity* activity) {
  gActivity = activity;
}

void AndroidTools::call(std::string_view method, const BoxList& args) {
  activity().call(method, args);
}

void AndroidTools::callStatic(std::string_view javaClass, std::string_view method,
                              const BoxList& args) {
  activity().callStatic(javaClass, method, args);
}

void AndroidTools::sendMessage(std::string_view target, std::string_view method,
                               std::string_view text) {
  mQueue.push_back({{std::string(target), std::string(method), std::string(text)}, {}});
}

void AndroidTools::post(std::function<void()> action) {
  // pump tells the two kinds apart by whether an action is set; an entry with one never reaches
  // deliver.
  mQueue.push_back({{}, std::move(action)});
}

void AndroidTools::pump(const std::function<void(const Message&)>& deliver) {
  // Only what was queued before: an answer queued by a delivery waits for the next frame.
  for (size_t n = mQueue.size(); n > 0 && !mQueue.empty(); --n) {
    // Taken off the queue before it runs, because the action may queue more or clear the queue;
    // the loop's empty test covers a clear.
    Pending next = std::move(mQueue.front());
    mQueue.pop_front();
    if (next.mAction)
      next.mAction();
    else if (deliver)
      deliver(next.mMessage);
  }
}

void AndroidTools::clearQueue() {
  mQueue.clear();
}

}  // namespace tl
