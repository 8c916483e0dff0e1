// The scene, UI and driver headers must compile without SDL or ncurses: only the window and
// terminal backends may include them. This file fails to build if one of them leaks in.
#include "engine/Backends.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/HeadlessBackends.h"
#include "engine/Node.h"
#include "engine/Pointer.h"
#include "engine/Scene.h"
#include "engine/TestDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiControls.h"

#if defined(SDL_h_) || defined(_SDL_H) || defined(__NCURSES_H) || defined(NCURSES_VERSION)
#error "an engine header pulls in SDL or ncurses"
#endif
