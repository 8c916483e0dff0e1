// What the terminal front end shows of a scene, without drawing it: the visible texts and controls
// of the front-most windows in reading order, each control with the key that works it.
//
// What is visible. The scene is walked in drawing order (Pointer.h). A node that covers the whole
// canvas and catches the pointer (a window's backdrop, a modal shield, a full-screen click target)
// starts a new sheet: what is drawn from it on lies in front of everything before it. Sheets behind
// an opaque full-canvas image cannot be seen and are left out. Inactive nodes, texts that are
// empty, disabled or fully transparent, and whatever lies outside the canvas or outside the masks
// above it are left out too.
//
// Items. A Button, Toggle, InputField or Slider is one item that shows the texts below it (a
// button's label, a field's text or placeholder) and its state, or its node's name when there are
// none; other texts are items of their own. A button covering the whole canvas shows only its key,
// as it may hold a whole screen whose texts stay items of their own. A control the player can work
// — interactable, and reached by the pointer at the centre of its visible part (nothing in front,
// not clipped away) — gets a key: 1-9, 0, then the letters but "a" and "d" (which windows poll). A
// button covering the whole canvas (a window that takes clicks on its whole area) gets Enter
// instead, the front-most one that the pointer reaches somewhere. A control keeps its key for as
// long as it stays on screen; a key that comes free goes to the next new control. Controls beyond
// the keys get none.
//
// Reading order. Within a sheet, items go from top to bottom by the top edges of their canvas
// rectangles; an item whose vertical centre lies within the span of the first item of a row joins
// that row. A row goes from left to right by columns: items whose horizontal spans overlap share a
// column and go from top to bottom in it (a list beside a tall paragraph). The full-area button
// comes first in its sheet, alone in its row.
//
// Panels. A screen may stand in panels side by side (the hero's attributes, the story, the
// backpack), each read on its own. A backdrop is a node whose parent covers the canvas (or a root
// of the scene) that shows an image, is no control and does not cover the canvas itself; what it
// shows may be its children or nodes drawn over it, so an item belongs to the panel in which the
// centre of its rectangle lies. A backdrop inside another one of its sheet is a part of it (a
// picture on a panel). Of the others, those that overlap none are panels when another of them
// stands side by side with them (their heights overlap, their widths do not); a backdrop alone, or
// overlapping another, is only a picture, and its items are read with the sheet's. Panels side by
// side, directly or through others, form a band, which stands alone as one row of its sheet,
// placed by its top edge: its panels are its columns, from left to right (panels above one another
// share a column, top to bottom), and within a panel its items are in rows and columns of their
// own, as a sheet's are. Items in none of its panels keep to the sheet's rows, before or after it
// by their top edges.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectLayout.h"
#include "engine/ui/RichText.h"

namespace tl::engine {

class Scene;

// The colour of what the view adds itself (brackets, a slider's bar): the terminal's foreground.
inline constexpr Color kTerminalForeground{0, 0, 0, 1};

enum class ItemKind { Text, Button, Toggle, InputField, Slider };

struct ViewItem {
  ItemKind mKind = ItemKind::Text;
  // What the item shows, with the texts' colours ("[x] " before a toggle's label, a field's text
  // in brackets, a slider's bar and value).
  std::vector<TextRun> mRuns;
  // The key that works it ("1", "b", "Enter"); empty when none does.
  std::string mKey;
  // Controls only: the control, and whether it can be worked now (else it is shown dimmed).
  Handle<Component> mControl;
  bool mUsable = false;
  // Where the pointer reaches the control, on the canvas.
  Vector2 mPoint;
  // The visible part of the item's rectangle, on the canvas.
  Rect mRect;
  // The sheet (0 the back-most shown), the row in it and the column in the row; the columns of a
  // row stand side by side.
  int mSheet = 0;
  int mRow = 0;
  int mColumn = 0;
  // In a band of panels: the panel (numbered in its sheet; -1 for an item in none), and the row
  // and column inside it. The panels of a column follow one another, their rows numbered on.
  int mPanel = -1;
  int mPanelRow = 0;
  int mPanelColumn = 0;
};

struct View {
  std::vector<ViewItem> mItems;  // in reading order, sheet by sheet
  // The centre of the visible part of the front-most scroll view shown (a story log), if any:
  // where the page keys turn the wheel once the terminal's own lines have nothing more to show.
  std::optional<Vector2> mScrollPoint;

  // The item a key works, or null. Letters match either case.
  const ViewItem* itemForKey(std::string_view key) const;
  // The item of a control, or null.
  const ViewItem* itemFor(const Handle<Component>& control) const;
};

// The keys controls get, in the order they are given out.
const std::vector<std::string>& controlKeys();

// Builds views frame after frame, keeping each control's key.
class ViewBuilder {
 public:
  View build(const Scene& scene);

 private:
  void assignKeys(View& view);

  struct Assignment {
    Handle<Component> mControl;
    std::string mKey;
  };
  std::vector<Assignment> mAssignments;
};

}  // namespace tl::engine
