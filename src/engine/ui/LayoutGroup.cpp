/*
 * Measures and places the children of a row or column. calculateLayout() adds up the children's
 * sizes into mTotals, which setLayout() then reads for the same axis, so it must run first. Both
 * take their children from layoutChildren() and their sizes from childSizes(), which keeps the
 * sums and the placing in step. The remembered size and child list let a later check notice
 * changes that nobody marked.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"

namespace tl::engine {

namespace {

// Places the child along the axis at `pos` from the group's left (x) or top (y) edge, with that
// size.
void placeChild(Node& child, int axis, float pos, float size) {
  RectLayout& l = child.layout();
  if (axis == 0) {
    // Both anchors are at one edge, so the size delta is the size itself.
    l.mAnchorMin.x = l.mAnchorMax.x = 0;
    l.mSizeDelta.x = size;
    l.mAnchoredPosition.x = pos + size * l.mPivot.x;
  } else {
    l.mAnchorMin.y = l.mAnchorMax.y = 1;
    l.mSizeDelta.y = size;
    // Positions count down from the top anchor, hence the signs: pos 10, size 40 and pivot 0.5
    // give -30, where the x axis would give 30.
    l.mAnchoredPosition.y = -pos - size * (1 - l.mPivot.y);
  }
}

float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

template <class T>
void addGroupFields(ComponentClass<T>&& c) {
  c.field("padding", &LayoutGroup::mPadding)
      .field("spacing", &LayoutGroup::mSpacing)
      .field("childAlignment", &LayoutGroup::mChildAlignment)
      .field("childControlWidth", &LayoutGroup::mChildControlWidth)
      .field("childControlHeight", &LayoutGroup::mChildControlHeight)
      .field("childForceExpandWidth", &LayoutGroup::mChildForceExpandWidth)
      .field("childForceExpandHeight", &LayoutGroup::mChildForceExpandHeight);
}

}  // namespace

void readField(const nlohmann::json& value, Padding& out, const FieldContext&) {
  const auto n = detail::numbers(value, 4, 4, "[left, right, top, bottom]");
  // The order differs from an image border's, which is left, bottom, right, top.
  out = {n[0], n[1], n[2], n[3]};
}

void LayoutGroup::calculateLayout(int axis) {
  const float padding = paddingAlong(axis);
  LayoutSizes total{padding, padding, 0};
  const auto children = layoutChildren();
  for (const Node* child : children) {
    const ChildSizes s = childSizes(*child, axis);
    if (isCrossAxis(axis)) {
      total.mMin = std::max(total.mMin, s.mMin + padding);
      total.mPreferred = std::max(total.mPreferred, s.mPreferred + padding);
      total.mFlexible = std::max(total.mFlexible, s.mFlexible);
    } else {
      // Each child brings one spacing, and the extra one is taken off after the loop: padding 10,
      // spacing 5 and children of 30 and 50 give 10 + 35 + 55 - 5 = 95.
      total.mMin += s.mMin + mSpacing;
      total.mPreferred += s.mPreferred + mSpacing;
      total.mFlexible += s.mFlexible;
    }
  }
  // Without children no spacing was added, and the total stays the bare padding.
  if (!isCrossAxis(axis) && !children.empty()) {
    total.mMin -= mSpacing;
    total.mPreferred -= mSpacing;
  }
  total.mPreferred = std::max(total.mPreferred, total.mMin);
  mTotals[axis] = total;
}

void LayoutGroup::setLayout(int axis) {
  const float size = nodeSize(node(), axis);
  const bool control = axis == 0 ? mChildControlWidth : mChildControlHeight;
  const float alignment = alignmentAlong(axis);
  const float padding = paddingAlong(axis);
  // A child that keeps its own size is aligned within its cell: 40 wide in a cell of 100, centred,
  // it starts 30 further on.
  auto place = [&](Node& child, float pos, float cell) {
    if (control)
      placeChild(child, axis, pos, cell);
    else
      placeChild(child, axis, pos + (cell - nodeSize(child, axis)) * alignment,
                 nodeSize(child, axis));
  };
  if (isCrossAxis(axis)) {
    const float inner = size - padding;
    for (Node* child : layoutChildren()) {
      const ChildSizes s = childSizes(*child, axis);
      // With 200 inside the padding, minimum 50 and preferred 120, the cell is 120, or 200 if the
      // child is flexible; a minimum of 250 gives 250 and overflows. The inner max keeps the upper
      // bound from falling below the lower one, which std::clamp requires.
      const float cell =
          std::clamp(inner, s.mMin, std::max(s.mMin, s.mFlexible > 0 ? size : s.mPreferred));
      place(*child, startOffset(axis, cell), cell);
    }
    return;
  }
  const LayoutSizes& total = mTotals[axis];
  float pos = leadingPadding(axis);
  float perFlexible = 0;
  const float surplus = size - total.mPreferred;
  if (surplus > 0) {
    // startOffset() subtracts the padding itself, so it is taken out of the total here. With
    // flexible children the surplus is shared instead: 60 over flexibles 1 and 2 is 20 per unit,
    // so they grow by 20 and 40.
    if (total.mFlexible == 0)
      pos = startOffset(axis, total.mPreferred - padding);
    else
      perFlexible = surplus / total.mFlexible;
  }
  // Equal totals would divide by zero, and 0 serves since the children then have no range to grow
  // in. With a minimum of 100, a preferred 200 and a size of 150 this is 0.5, so a child of 20 to
  // 60 gets 40.
  const float towardsPreferred =
      total.mMin == total.mPreferred
          ? 0
          : std::clamp((size - total.mMin) / (total.mPreferred - total.mMin), 0.0f, 1.0f);
  for (Node* child : layoutChildren()) {
    const ChildSizes s = childSizes(*child, axis);
    const float cell = lerp(s.mMin, s.mPreferred, towardsPreferred) + s.mFlexible * perFlexible;
    place(*child, pos, cell);
    pos += cell + mSpacing;
  }
}

bool LayoutGroup::changedSinceLayout() const {
  const Rect& r = node().frame().mLocalRect;
  // The remembered size starts at -1 by -1, so a group never laid out counts as changed.
  if (Vector2{r.width, r.height} != mLaidOutSize) return true;
  if (mLaidOutChildren.size() != node().childCount()) return true;
  for (size_t i = 0; i < mLaidOutChildren.size(); ++i) {
    const Node* child = node().child(i);
    // Compared place by place, so reordering is noticed as well as hiding. Changes inside a child
    // are not; those rely on a mark.
    if (mLaidOutChildren[i].first.get() != child ||
        mLaidOutChildren[i].second != child->activeSelf())
      return true;
  }
  return false;
}

void LayoutGroup::rememberLayout() {
  const Rect& r = node().frame().mLocalRect;
  mLaidOutSize = {r.width, r.height};
  mLaidOutChildren.clear();
  for (size_t i = 0; i < node().childCount(); ++i)
    mLaidOutChildren.emplace_back(node().child(i), node().child(i)->activeSelf());
}

void LayoutGroup::onEnable() {
  markLayoutForRebuild(node());
}

void LayoutGroup::onDisable() {
  markLayoutForRebuild(node());
}

void LayoutGroup::onBeforeRender() {
  // A nested group leaves the work to its root, whose rebuild covers it.
  if (isLayoutRoot(node())) updateLayout(node());
}

std::vector<Node*> LayoutGroup::layoutChildren() const {
  std::vector<Node*> out;
  for (size_t i = 0; i < node().childCount(); ++i) {
    Node* child = node().child(i);
    if (child->activeSelf() && !ignoresLayout(*child)) out.push_back(child);
  }
  return out;
}

LayoutGroup::ChildSizes LayoutGroup::childSizes(const Node& child, int axis) const {
  ChildSizes s;
  if (axis == 0 ? mChildControlWidth : mChildControlHeight) {
    const LayoutSizes sizes = nodeLayoutSizes(child, axis);
    s = {sizes.mMin, sizes.mPreferred, sizes.mFlexible};
  } else {
    // The present size serves as minimum and preferred, so the cell never shrinks below it; forced
    // expansion can still widen the cell around the child.
    s.mMin = s.mPreferred = nodeSize(child, axis);
  }
  if (axis == 0 ? mChildForceExpandWidth : mChildForceExpandHeight)
    s.mFlexible = std::max(s.mFlexible, 1.0f);
  return s;
}

float LayoutGroup::startOffset(int axis, float requiredSpace) const {
  // May be negative: size 200, padding 10 and 10, centred, starts a run of 100 at 50 but a run of
  // 220 at -10, overflowing both sides equally.
  const float surplus = nodeSize(node(), axis) - requiredSpace - paddingAlong(axis);
  return leadingPadding(axis) + surplus * alignmentAlong(axis);
}

float LayoutGroup::paddingAlong(int axis) const {
  return axis == 0 ? mPadding.mLeft + mPadding.mRight : mPadding.mTop + mPadding.mBottom;
}

float LayoutGroup::leadingPadding(int axis) const {
  return axis == 0 ? mPadding.mLeft : mPadding.mTop;
}

float LayoutGroup::alignmentAlong(int axis) const {
  return axis == 0 ? horizontalFraction(mChildAlignment) : verticalFractionFromTop(mChildAlignment);
}

void HorizontalLayoutGroup::registerClass(ComponentRegistry& registry) {
  addGroupFields(registry.add<HorizontalLayoutGroup>("HorizontalLayoutGroup"));
}

void VerticalLayoutGroup::registerClass(ComponentRegistry& registry) {
  addGroupFields(registry.add<VerticalLayoutGroup>("VerticalLayoutGroup"));
}

}  // namespace tl::engine
