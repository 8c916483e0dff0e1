// Fuzz target: a JSON template, parsed as the engine's template store parses a template file
// (parseTemplate) and built into the scene (instantiateTemplate) with every component class of
// the game registered, so that each field value goes through the field reader of its member.
// The tree is built under an inactive node and destroyed again: the fields are set, but no
// component's life-cycle hook runs, so what is tried is the reading of the file and of its
// values, not what the game's windows do once they open.
//
// Input: the template's text.
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "app/AppClasses.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "run/RunClasses.h"
#include "ui/UiClasses.h"

namespace tl::fuzz {
namespace {

struct World {
  engine::Engine engine{TL_RESOURCES_DIR, {}};
  engine::Node* holder = nullptr;

  World() {
    registerAppClasses(engine.registry());
    registerRunComponents(engine.registry());
    registerUiClasses(engine.registry());
    holder = &engine.scene().createNode("FuzzHolder");
    holder->setActive(false);
  }
};

World& world() {
  static const bool quiet = (quietLogs(), true);
  (void)quiet;
  static World made;
  return made;
}

}  // namespace
}  // namespace tl::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tl;
  using namespace tl::fuzz;
  World& w = world();
  constexpr std::string_view kSource = "Prefab/Fuzz";
  const auto parsed =
      engine::parseTemplate(std::string_view(reinterpret_cast<const char*>(data), size), kSource);
  if (!parsed) return 0;
  engine::Node& node = engine::instantiateTemplate(*parsed, kSource, w.holder, w.engine.scene(),
                                                   w.engine.registry());
  w.engine.scene().destroy(node);
  w.engine.scene().destroyPending();
  return 0;
}
