/*
 * Switches on the outline of the Text on the same node once, at creation; a node without a Text is
 * only logged.
 */
#include "ui/OutlineText.h"

#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "util/BaseDebug.h"

namespace tl {

void OutlineText::onCreate() {
  if (auto* text = node().getComponent<engine::Text>())
    text->setOutline(true);
  else
    BaseDebug::printError("OutlineText: \"" + node().path() + "\" has no Text");
}

void OutlineText::registerClass(engine::ComponentRegistry& registry) {
  registry.add<OutlineText>("OutlineText");
}

}  // namespace tl
