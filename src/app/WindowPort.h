// WindowPort: how the layers below the user interface ask for windows. The rules open the window
// a show-window event names, the game data the achievement announcement, the run its screens; the
// window manager answers. It registers at start-up how to find it (through Register), so asking
// without a window manager (a test of the rules alone) finds no port.
//
// Requests made through Open are also told, synchronously and before the window opens, to the
// watchers: a run session learns so that its run asked for the shop, the rescue offer or the end
// screen, whichever front end shows them (or none does).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "app/Port.h"

namespace tl {

class BaseObj;

class WindowPort : public Port<WindowPort> {
 public:
  virtual ~WindowPort() = default;

  // Opens the window of path ("EndUI/EndUI") under the parent window or layer ("UIMiddle"), or
  // shows it again when it is open; index places it in the parent's list (-1: last). Answers the
  // window, or none when it could not be built.
  virtual BaseObj* OpenWindow(std::string_view parentName, std::string_view path,
                              int32_t index) = 0;
  // The open window registered under name (the last part of its path), or none.
  virtual BaseObj* FindWindow(std::string_view name) const = 0;
  // Closes everything opened inside the open window or layer of that name.
  virtual void ClearWindow(std::string_view name) = 0;

  // Get(): the window manager (its finder answers none while there is none).

  // Tells the watchers of path, then opens it through the window manager (none without one).
  static BaseObj* Open(std::string_view parentName, std::string_view path, int32_t index);

  using Watcher = std::function<void(std::string_view path)>;
  // Watchers hear requests in the order they started watching; Watch answers the key to Unwatch.
  static int32_t Watch(Watcher watcher);
  static void Unwatch(int32_t key);
};

}  // namespace tl
