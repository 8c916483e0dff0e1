/*
 * Applies the chosen fit to the node one axis at a time, from the layout sizes the node reports
 * for that axis. Enabling or disabling the fitter marks the layout for a rebuild, and the update
 * itself waits until just before rendering.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ComponentRegistry.h"

namespace tl::engine {

void readField(const nlohmann::json& value, FitMode& out, const FieldContext&) {
  static constexpr std::array<std::string_view, 3> kNames = {"Unconstrained", "MinSize",
                                                             "PreferredSize"};
  readEnumByName(value, out, kNames);
}

void ContentSizeFitter::setLayout(int axis) {
  const FitMode mode = axis == 0 ? mHorizontalFit : mVerticalFit;
  // An unconstrained axis keeps whatever size the node has.
  if (mode == FitMode::Unconstrained) return;
  const LayoutSizes sizes = nodeLayoutSizes(node(), axis);
  setNodeSize(node(), axis, mode == FitMode::MinSize ? sizes.mMin : sizes.mPreferred);
}

void ContentSizeFitter::onBeforeRender() {
  // A fitter on a node that is not a layout root starts no update of its own here.
  if (isLayoutRoot(node())) updateLayout(node());
}

void ContentSizeFitter::registerClass(ComponentRegistry& registry) {
  registry.add<ContentSizeFitter>("ContentSizeFitter")
      .field("horizontalFit", &ContentSizeFitter::mHorizontalFit)
      .field("verticalFit", &ContentSizeFitter::mVerticalFit);
}

}  // namespace tl::engine
