// Layout groups: they place their node's active children one after another, left to right
// (HorizontalLayoutGroup) or top to bottom (VerticalLayoutGroup), inside the padding with
// `spacing` between them, and tell the sizes that needs (Layout.h says when this happens).
//
// Along the group's direction each child gets a size between its minimum and its preferred size
// (towards the preferred one as far as the room allows), and room left over goes to the children
// by their flexible sizes; with no flexible child, the row as a whole is placed by the child
// alignment. Across it each child gets the room inside the padding, kept between its minimum and
// its preferred size unless it is flexible, and is placed in that room by the child alignment.
// With "control child size" the group sets the children's sizes on that axis from their layout
// sizes; without it the children keep their own sizes (which then also count as their layout
// sizes). "Child force expand" makes every child at least 1 flexible on that axis. Children are
// anchored to the group's top-left corner on the axes it places; their scale is not counted.
// Children with an ignoring LayoutElement are passed over.
// Serialized fields: "padding" ([left, right, top, bottom]), "spacing", "childAlignment" (a name
// such as "UpperLeft"), "childControlWidth", "childControlHeight", "childForceExpandWidth",
// "childForceExpandHeight".
#pragma once

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Layout.h"

namespace tl::engine {

class ComponentRegistry;
struct FieldContext;

struct Padding {
  float mLeft = 0;
  float mRight = 0;
  float mTop = 0;
  float mBottom = 0;
  friend bool operator==(const Padding&, const Padding&) = default;
};
// The serialized form [left, right, top, bottom].
void readField(const nlohmann::json& value, Padding& out, const FieldContext& context);

class LayoutGroup : public Component, public LayoutSource, public LayoutController {
 public:
  Padding mPadding;
  float mSpacing = 0;
  Alignment mChildAlignment = Alignment::UpperLeft;
  bool mChildControlWidth = true;
  bool mChildControlHeight = true;
  bool mChildForceExpandWidth = false;
  bool mChildForceExpandHeight = false;

  void calculateLayout(int axis) override;
  LayoutSizes layoutSizes(int axis) const override { return mTotals[axis]; }
  void setLayout(int axis) override;

  // Whether its children or its own size differ from the last rebuild.
  bool changedSinceLayout() const;
  void rememberLayout();

 protected:
  explicit LayoutGroup(bool vertical) : mVertical(vertical) {}
  void onEnable() override;
  void onDisable() override;
  void onBeforeRender() override;

 private:
  struct ChildSizes {
    float mMin = 0;
    float mPreferred = 0;
    float mFlexible = 0;
  };

  std::vector<Node*> layoutChildren() const;
  ChildSizes childSizes(const Node& child, int axis) const;
  // Whether the axis runs across the group's direction.
  bool isCrossAxis(int axis) const { return mVertical != (axis == 1); }
  // Where a run of that size starts, from the left or top edge, by the child alignment.
  float startOffset(int axis, float requiredSpace) const;
  float paddingAlong(int axis) const;
  float leadingPadding(int axis) const;
  // The child alignment along the axis, as a fraction from the left or the top.
  float alignmentAlong(int axis) const;

  bool mVertical;
  LayoutSizes mTotals[2] = {{0, 0, 0}, {0, 0, 0}};
  std::vector<std::pair<Handle<Node>, bool>> mLaidOutChildren;
  Vector2 mLaidOutSize{-1, -1};
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
  static void registerClass(ComponentRegistry& registry);
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
  static void registerClass(ComponentRegistry& registry);
};

}  // namespace tl::engine
