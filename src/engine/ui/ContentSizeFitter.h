// Sizes its own node to its content: on each axis that is not unconstrained, to the node's
// minimum or preferred layout size (Layout.h), keeping the anchors and the pivot, so the node
// grows away from its pivot (a list anchored at its top grows downwards).
// Serialized fields: "horizontalFit", "verticalFit" ("Unconstrained", "MinSize", "PreferredSize").
#pragma once

#include "engine/Component.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/Layout.h"

namespace tl::engine {

class ComponentRegistry;

enum class FitMode { Unconstrained, MinSize, PreferredSize };
void readField(const nlohmann::json& value, FitMode& out, const FieldContext& context);

class ContentSizeFitter : public Component, public LayoutController {
 public:
  FitMode mHorizontalFit = FitMode::Unconstrained;
  FitMode mVerticalFit = FitMode::Unconstrained;

  void setLayout(int axis) override;
  bool controlsSelf() const override { return true; }

  static void registerClass(ComponentRegistry& registry);

 protected:
  void onEnable() override { markLayoutForRebuild(node()); }
  void onDisable() override { markLayoutForRebuild(node()); }
  void onBeforeRender() override;
};

}  // namespace tl::engine
