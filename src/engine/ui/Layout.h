// Layout by content: nodes sized and placed from what they hold (texts, images, children).
//
// Sources and controllers. A LayoutSource component tells its node's minimum, preferred and
// flexible size along an axis (0 horizontal, 1 vertical): Text, Image, the layout groups and
// LayoutElement do. A LayoutController sets rectangles: a layout group its children's, a
// content-size fitter its own node's.
//
// A node's sizes: for each of the three, among its running sources that give one (a value of 0 or
// more), the one of the highest priority, and the largest among equal priorities (LayoutElement
// has priority 1, the others 0); none given counts as 0; the preferred size is at least the
// minimum.
//
// Rebuilding a subtree: for the horizontal axis and then the vertical one, first every running
// source of the active subtree works out its sizes, children before parents; then every running
// controller sets rectangles, parents before children, on each node the fitters before the
// groups. So a group knows its children's sizes and its own width before it places them, and a
// text wraps at the width it was given before its height counts. Nothing else changes the tree.
//
// On demand: what changes sizes (a text's content or style, an image's sprite or type, a source
// or controller enabled or disabled) marks the layout around its node, that is the layout root: the
// topmost node of the chain of nodes whose parents carry a running layout group. Groups also notice
// children added, removed, reordered, shown or hidden and their own size changing. Before each
// render every layout root that needs it is rebuilt (its controllers do it in their before-render
// hook). rebuildLayout rebuilds a subtree at once, as after filling a list whose size is read right
// away. Code that changes a layout field directly, or the size of a child whose group does not
// control it, calls markLayoutForRebuild.
#pragma once

#include "engine/Component.h"
#include "engine/Node.h"

namespace tl::engine {

// Sizes along one axis; for a source, a value below 0 means "not given".
struct LayoutSizes {
  float mMin = -1;
  float mPreferred = -1;
  float mFlexible = -1;
  friend bool operator==(const LayoutSizes&, const LayoutSizes&) = default;
};

class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  // Works out the sizes along the axis (the sources below have done so already).
  virtual void calculateLayout(int axis) { (void)axis; }
  virtual LayoutSizes layoutSizes(int axis) const = 0;
  virtual int layoutPriority() const { return 0; }
};

class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void setLayout(int axis) = 0;
  // A controller of its own node (a fitter) goes before the others on the node.
  virtual bool controlsSelf() const { return false; }
  // Marked for a rebuild and not rebuilt since.
  bool isMarked() const { return mMarked; }

 private:
  friend void markLayoutForRebuild(Node& node);
  friend void rebuildLayout(Node& subtree);
  bool mMarked = false;
};

// The node's sizes along the axis, every value 0 or more.
LayoutSizes nodeLayoutSizes(const Node& node, int axis);
// Whether the node has a running LayoutElement that asks layout groups to pass it over.
bool ignoresLayout(const Node& node);
// The node's size along the axis in its own units.
float nodeSize(const Node& node, int axis);
// Gives the node that size along the axis, keeping its anchors and pivot.
void setNodeSize(Node& node, int axis, float size);

// The top of the chain of nodes whose parents carry a running layout group.
Node& layoutRoot(Node& node);
bool isLayoutRoot(const Node& node);
void markLayoutForRebuild(Node& node);
// Rebuilds the layout of the subtree now.
void rebuildLayout(Node& subtree);
// Rebuilds the layout around the node now if it needs it (marked, or a group's children or size
// changed).
void updateLayout(Node& node);

}  // namespace tl::engine
