#include "app/WindowPort.h"

#include <map>

namespace tl {

namespace {

struct Watchers {
  int32_t mNextKey = 1;
  std::map<int32_t, WindowPort::Watcher> mByKey;  // keys rise, so this is the order of watching
};

Watchers& watchers() {
  static Watchers all;
  return all;
}

}  // namespace

BaseObj* WindowPort::Open(std::string_view parentName, std::string_view path, int32_t index) {
  // A copy: a watcher may stop watching (or start) while it hears the request.
  const std::map<int32_t, Watcher> told = watchers().mByKey;
  for (const auto& [key, watcher] : told) watcher(path);
  WindowPort* port = Get();
  return port ? port->OpenWindow(parentName, path, index) : nullptr;
}

int32_t WindowPort::Watch(Watcher watcher) {
  Watchers& all = watchers();
  const int32_t key = all.mNextKey++;
  all.mByKey.emplace(key, std::move(watcher));
  return key;
}

void WindowPort::Unwatch(int32_t key) {
  watchers().mByKey.erase(key);
}

}  // namespace tl
