/*
 * Answers layout queries from plain fields, picked by axis, and registers those fields for
 * serialization.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ComponentRegistry.h"

namespace tl::engine {

LayoutSizes LayoutElement::layoutSizes(int axis) const {
  // Values below 0 are passed on as they are; nodeLayoutSizes() skips them, so for those the
  // node's other sources still count.
  if (axis == 0) return {mMinWidth, mPreferredWidth, mFlexibleWidth};
  return {mMinHeight, mPreferredHeight, mFlexibleHeight};
}

void LayoutElement::registerClass(ComponentRegistry& registry) {
  registry.add<LayoutElement>("LayoutElement")
      .field("ignoreLayout", &LayoutElement::mIgnoreLayout)
      .field("minWidth", &LayoutElement::mMinWidth)
      .field("minHeight", &LayoutElement::mMinHeight)
      .field("preferredWidth", &LayoutElement::mPreferredWidth)
      .field("preferredHeight", &LayoutElement::mPreferredHeight)
      .field("flexibleWidth", &LayoutElement::mFlexibleWidth)
      .field("flexibleHeight", &LayoutElement::mFlexibleHeight);
}

}  // namespace tl::engine
