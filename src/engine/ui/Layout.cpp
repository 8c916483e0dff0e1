/*
 * Works out node sizes from their running components and rebuilds marked or changed layouts. A
 * mark is put on the controllers of the layout root; updateLayout() climbs to that same root,
 * looks through its active subtree for a mark or a changed group, and if it finds one rebuilds the
 * whole subtree. The rebuild ends by clearing the marks and recording what each group looked like.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace tl::engine {

namespace {

// The running components of the node that are a T.
template <class T>
std::vector<T*> running(const Node& node) {
  std::vector<T*> out;
  for (size_t i = 0; i < node.componentCount(); ++i) {
    Component* c = node.component(i);
    // LayoutSource and LayoutController do not derive from Component, so this casts across the
    // object; a layout group is found as either.
    if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled()) out.push_back(t);
  }
  return out;
}

bool hasRunningGroup(const Node& node) {
  return !running<LayoutGroup>(node).empty();
}

// The active nodes of the subtree, parents before children.
void collect(Node& node, std::vector<Node*>& out) {
  // An inactive node cuts off its whole subtree.
  if (!node.activeInHierarchy()) return;
  out.push_back(&node);
  for (size_t i = 0; i < node.childCount(); ++i) collect(*node.child(i), out);
}

bool needsRebuild(const std::vector<Node*>& nodes) {
  for (const Node* n : nodes) {
    for (const LayoutController* c : running<LayoutController>(*n))
      if (c->isMarked()) return true;
    for (const LayoutGroup* g : running<LayoutGroup>(*n))
      if (g->changedSinceLayout()) return true;
  }
  return false;
}

}  // namespace

LayoutSizes nodeLayoutSizes(const Node& node, int axis) {
  // Lower than any real priority, so the first value given is taken.
  constexpr int kNone = std::numeric_limits<int>::min();
  float values[3] = {-1, -1, -1};
  int priorities[3] = {kNone, kNone, kNone};
  for (const LayoutSource* source : running<LayoutSource>(node)) {
    const LayoutSizes s = source->layoutSizes(axis);
    const float given[3] = {s.mMin, s.mPreferred, s.mFlexible};
    const int priority = source->layoutPriority();
    for (int k = 0; k < 3; ++k) {
      // Each value competes alone: a text preferring 80 and an element of priority 1 giving just a
      // preferred 120 yield 120, with the text's minimum kept.
      if (given[k] < 0 || priority < priorities[k]) continue;
      values[k] = priority > priorities[k] ? given[k] : std::max(values[k], given[k]);
      priorities[k] = priority;
    }
  }
  const float min = std::max(values[0], 0.0f);
  // A minimum of 100 with a preferred size of 80 comes out as 100 and 100.
  return {min, std::max(values[1], min), std::max(values[2], 0.0f)};
}

bool ignoresLayout(const Node& node) {
  for (const LayoutElement* e : running<LayoutElement>(node))
    if (e->mIgnoreLayout) return true;
  return false;
}

float nodeSize(const Node& node, int axis) {
  const Rect& r = node.frame().mLocalRect;
  return axis == 0 ? r.width : r.height;
}

void setNodeSize(Node& node, int axis, float size) {
  const Node* parent = node.parent();
  const float parentSize =
      parent ? nodeSize(*parent, axis) : (axis == 0 ? kCanvasWidth : kCanvasHeight);
  RectLayout& l = node.layout();
  // The size is the anchors' share of the parent plus the size delta: for 300 in a parent of 800
  // with anchors 0.25 and 0.75, the delta is 300 - 400 = -100.
  const float anchorSpan =
      axis == 0 ? l.mAnchorMax.x - l.mAnchorMin.x : l.mAnchorMax.y - l.mAnchorMin.y;
  (axis == 0 ? l.mSizeDelta.x : l.mSizeDelta.y) = size - parentSize * anchorSpan;
}

Node& layoutRoot(Node& node) {
  // With a text in group B and B in group A, this climbs from the text to B and then to A, where
  // it stops if A's parent has no running group.
  Node* n = &node;
  while (n->parent() && hasRunningGroup(*n->parent())) n = n->parent();
  return *n;
}

bool isLayoutRoot(const Node& node) {
  return !node.parent() || !hasRunningGroup(*node.parent());
}

void markLayoutForRebuild(Node& node) {
  for (LayoutController* c : running<LayoutController>(layoutRoot(node))) c->mMarked = true;
}

void rebuildLayout(Node& subtree) {
  std::vector<Node*> nodes;
  collect(subtree, nodes);
  for (int axis = 0; axis < 2; ++axis) {
    // The list has parents first, so walking it backwards sizes children before the groups that
    // add them up.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
      for (LayoutSource* source : running<LayoutSource>(**it)) source->calculateLayout(axis);
    for (Node* n : nodes) {
      // Fitters go first because a group on the same node reads that node's size in setLayout().
      const auto controllers = running<LayoutController>(*n);
      for (LayoutController* c : controllers)
        if (c->controlsSelf()) c->setLayout(axis);
      for (LayoutController* c : controllers)
        if (!c->controlsSelf()) c->setLayout(axis);
    }
  }
  // Done after both axes, since the passes themselves change sizes; remembered earlier, a group
  // could look changed again at the next check.
  for (Node* n : nodes) {
    for (LayoutController* c : running<LayoutController>(*n)) c->mMarked = false;
    for (LayoutGroup* g : running<LayoutGroup>(*n)) g->rememberLayout();
  }
}

void updateLayout(Node& node) {
  Node& root = layoutRoot(node);
  std::vector<Node*> nodes;
  collect(root, nodes);
  if (needsRebuild(nodes)) rebuildLayout(root);
}

}  // namespace tl::engine
