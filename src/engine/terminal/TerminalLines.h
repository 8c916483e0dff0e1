// The view (TerminalView.h) laid out as lines of a terminal of a given width, ready to draw.
//
// Sheets follow one another, a rule between them; rows follow one another in a sheet. A row of
// one-line items (one to a column) shares one line, two columns apart, when they fit. Otherwise
// the columns of the row stand side by side, each starting at the terminal column its canvas left
// edge stands for (the first at the left), its items one below the other, when every column gets
// at least 12 columns; else every item of the row takes the full width, one after the other. An
// item's key stands before it ("[1] "); its text wraps at its width (the engine's line breaking,
// in columns) and its later lines are indented under the first.
//
// In a band of panels a column holds panels instead of items, one below the other; each panel is
// laid out in the column's width as a sheet is in the terminal's, its rows one below the other,
// its columns starting where their left edges stand between the panel's leftmost and rightmost
// items. Panels that get too narrow follow one another at the full width, as items do.
#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/terminal/TerminalView.h"

namespace tl::engine {

enum class SegmentStyle {
  Plain,  // a text in its colour
  Key,    // a key label
  Dim,    // a control that cannot be worked now, a rule between sheets
};

struct ScreenSegment {
  std::string mText;  // UTF-8
  Color mColor = kTerminalForeground;
  SegmentStyle mStyle = SegmentStyle::Plain;
  friend bool operator==(const ScreenSegment&, const ScreenSegment&) = default;
};

using ScreenLine = std::vector<ScreenSegment>;

// Columns below 1 count as 1.
std::vector<ScreenLine> layoutLines(const View& view, int columns);

// The text of a line without its styles.
std::string lineText(const ScreenLine& line);

}  // namespace tl::engine
