// Overrides its node's layout sizes (Layout.h) with the values it is given (below 0: not given),
// or asks layout groups to pass the node over.
// Serialized fields: "ignoreLayout", "minWidth", "minHeight", "preferredWidth", "preferredHeight",
// "flexibleWidth", "flexibleHeight".
#pragma once

#include "engine/Component.h"
#include "engine/ui/Layout.h"

namespace tl::engine {

class ComponentRegistry;

class LayoutElement : public Component, public LayoutSource {
 public:
  bool mIgnoreLayout = false;
  float mMinWidth = -1;
  float mMinHeight = -1;
  float mPreferredWidth = -1;
  float mPreferredHeight = -1;
  float mFlexibleWidth = -1;
  float mFlexibleHeight = -1;

  LayoutSizes layoutSizes(int axis) const override;
  int layoutPriority() const override { return 1; }

  static void registerClass(ComponentRegistry& registry);

 protected:
  void onEnable() override { markLayoutForRebuild(node()); }
  void onDisable() override { markLayoutForRebuild(node()); }
};

}  // namespace tl::engine
