// The entry of the window module (engine/WindowModule.h).
#include "engine/window/WindowBackends.h"

extern "C" __attribute__((visibility("default"))) void tl_register_window_backends(
    const char* windowTitle) {
  tl::engine::registerWindowBackends(windowTitle);
}
