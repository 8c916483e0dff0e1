/*
 * Copies the spacing field to the node's Text on enabling and again in each lateUpdate, so a plain
 * write to the field takes effect; disabling sets it back to 0.
 */
#include "ui/TextSpacing.h"

#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "util/BaseDebug.h"

namespace tl {

void TextSpacing::onEnable() {
  // Reported on enabling only; apply quietly skips a missing Text.
  if (!node().getComponent<engine::Text>())
    BaseDebug::printError("TextSpacing: \"" + node().path() + "\" has no Text");
  apply(spacing);
}

void TextSpacing::lateUpdate() {
  apply(spacing);
}

void TextSpacing::onDisable() {
  apply(0);
}

void TextSpacing::apply(float value) const {
  if (auto* text = node().getComponent<engine::Text>()) text->setLetterSpacing(value);
}

void TextSpacing::registerClass(engine::ComponentRegistry& registry) {
  registry.add<TextSpacing>("TextSpacing").field("spacing", &TextSpacing::spacing);
}

}  // namespace tl
