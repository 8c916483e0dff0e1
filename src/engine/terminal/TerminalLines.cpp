/*
 * Turns a view's items, already in reading order, into lines of styled segments. layoutLines cuts
 * the list into sheets and rows, columnsOf groups a row into columns, and layoutRow chooses
 * between one shared line and columns side by side, merging those that are too narrow. A column
 * that holds panels goes through panelLines back to layoutRow at the column's width, so the same
 * rules run one level down. Grouping compares neighbours, so items of one sheet, row or column
 * must be adjacent. Items are passed as pointers into the view.
 */
#include "engine/terminal/TerminalLines.h"

#include <algorithm>
#include <cmath>

#include "engine/terminal/TerminalText.h"
#include "engine/ui/TextLayout.h"

namespace tl::engine {

namespace {

constexpr int kGap = 2;
constexpr int kMinColumnWidth = 12;

// The horizontal extent of a sheet's items on the canvas, mapped onto the terminal's columns (or
// of a panel's items, mapped onto its column's).
struct SheetSpan {
  float mLeft = 0;
  float mRight = 0;

  // With a span of 100 to 900 and 80 columns, x = 500 gives 40; x = 900 gives 80, clamped to 79.
  // An empty span gives 0 and avoids dividing by zero. columns must be at least 1, or the clamp's
  // bounds would cross.
  int column(float x, int columns) const {
    if (mRight <= mLeft) return 0;
    const float fraction = (x - mLeft) / (mRight - mLeft);
    return std::clamp(static_cast<int>(std::lround(fraction * static_cast<float>(columns))), 0,
                      columns - 1);
  }
};

// What a column holds, part after part: items one below the other, or a panel's items (mPanel).
struct Part {
  std::vector<const ViewItem*> mItems;
  bool mPanel = false;
};

struct Column {
  std::vector<Part> mParts;
  // Counted from 0 at the left of the space being laid out: the terminal or, for a panel's row,
  // the panel's column.
  int mStart = 0;
};

ScreenSegment spaces(int count) {
  return {std::string(static_cast<size_t>(std::max(0, count)), ' '), kTerminalForeground,
          SegmentStyle::Plain};
}

int lineWidth(const ScreenLine& line) {
  int width = 0;
  for (const ScreenSegment& s : line) width += columnWidth(s.mText);
  return width;
}

// The item's lines at the given width, its key on the first one.
std::vector<ScreenLine> itemLines(const ViewItem& item, int width) {
  static const TerminalFontMetrics metrics;
  const std::string label = item.mKey.empty() ? std::string() : "[" + item.mKey + "] ";
  const int indent = columnWidth(label);
  TextStyle style;
  style.mFontSize = 1;
  // The label comes off the wrapping width: "[1] " takes 4 columns, so at width 20 the text wraps
  // at 16. At least 1 is kept for the text, so in a very narrow space a line can be wider than
  // asked.
  const TextBlock block =
      layoutText(item.mRuns, style, {static_cast<float>(std::max(1, width - indent)), 0}, metrics);
  const SegmentStyle textStyle =
      item.mControl && !item.mUsable ? SegmentStyle::Dim : SegmentStyle::Plain;
  std::vector<ScreenLine> lines;
  for (const TextLine& textLine : block.mLines) {
    ScreenLine line;
    if (lines.empty() && !label.empty())
      line.push_back({label, kTerminalForeground, SegmentStyle::Key});
    else if (indent > 0)
      line.push_back(spaces(indent));
    for (const TextRun& run : textLine.mRuns) line.push_back({run.mText, run.mColor, textStyle});
    lines.push_back(std::move(line));
  }
  // An item with a key but no text still shows its key; one with neither gives no lines.
  if (lines.empty() && !label.empty())
    lines.push_back({{label, kTerminalForeground, SegmentStyle::Key}});
  return lines;
}

SheetSpan spanOf(const std::vector<const ViewItem*>& items) {
  // Starts inverted, so when no item counts the right stays below the left and column() answers 0.
  SheetSpan span{kCanvasWidth, 0};
  for (const ViewItem* item : items) {
    const Rect& r = item->mRect;
    // Left out because it would stretch the span to the whole canvas and shift the other items'
    // columns. Only the horizontal extent is tested.
    if (r.x <= 0 && r.x + r.width >= kCanvasWidth) continue;  // a full-area button
    span.mLeft = std::min(span.mLeft, r.x);
    span.mRight = std::max(span.mRight, r.x + r.width);
  }
  return span;
}

// Splits items into columns where `columnOf` changes; each column starts where its left edge
// stands in the span. In a sheet's row, a run of items of one panel is a part of its own; in a
// panel's row, the items of a column are one below the other.
template <class ColumnOf>
std::vector<Column> columnsOf(const std::vector<const ViewItem*>& items, ColumnOf columnOf,
                              bool inPanel, const SheetSpan& span, int columns) {
  std::vector<Column> out;
  for (size_t i = 0; i < items.size(); ++i) {
    const ViewItem& item = *items[i];
    if (i == 0 || columnOf(item) != columnOf(*items[i - 1])) out.emplace_back();
    std::vector<Part>& parts = out.back().mParts;
    const bool newPart = parts.empty() || item.mPanel != parts.back().mItems.back()->mPanel;
    // Never set inside a panel: columnLines would otherwise call panelLines on the same items
    // again without end.
    if (newPart) parts.push_back({{}, !inPanel && item.mPanel >= 0});
    parts.back().mItems.push_back(&item);
  }
  for (Column& c : out) {
    float left = kCanvasWidth;
    for (const Part& part : c.mParts)
      for (const ViewItem* item : part.mItems) left = std::min(left, item->mRect.x);
    c.mStart = span.column(left, columns);
  }
  // Pulls the last column left to leave it the minimum width: of 80 columns it starts at 68 at the
  // latest. This can narrow the column before it, which layoutRow then checks.
  if (!out.empty())
    out.back().mStart = std::min(out.back().mStart, std::max(0, columns - kMinColumnWidth));
  return out;
}

// Starts of 0 and 40 in 80 columns give widths 38 and 40: the gap comes off all but the last.
// Equal starts give -2, which layoutRow treats as too narrow.
int widthOf(const std::vector<Column>& row, size_t k, int columns) {
  return (k + 1 < row.size() ? row[k + 1].mStart - kGap : columns) - row[k].mStart;
}

void layoutRow(std::vector<Column> row, int columns, std::vector<ScreenLine>& out);

// A panel's items at the width: its rows one below the other, each laid out as a sheet's row.
void panelLines(const std::vector<const ViewItem*>& items, int width,
                std::vector<ScreenLine>& out) {
  // Taken over the whole panel, not row by row, so that columns line up from one row to the next.
  const SheetSpan span = spanOf(items);
  for (size_t begin = 0; begin < items.size();) {
    size_t end = begin + 1;
    while (end < items.size() && items[end]->mPanelRow == items[begin]->mPanelRow) ++end;
    const std::vector<const ViewItem*> rowItems(items.begin() + static_cast<std::ptrdiff_t>(begin),
                                                items.begin() + static_cast<std::ptrdiff_t>(end));
    layoutRow(columnsOf(
                  rowItems, [](const ViewItem& i) { return i.mPanelColumn; }, true, span, width),
              width, out);
    begin = end;
  }
}

std::vector<ScreenLine> columnLines(const Column& column, int width) {
  std::vector<ScreenLine> lines;
  for (const Part& part : column.mParts) {
    if (part.mPanel) {
      panelLines(part.mItems, width, lines);
      continue;
    }
    for (const ViewItem* item : part.mItems)
      for (ScreenLine& line : itemLines(*item, width)) lines.push_back(std::move(line));
  }
  return lines;
}

// One line for a row of one-line items, from the row's start, when they fit.
bool shareLine(const std::vector<Column>& row, int columns, std::vector<ScreenLine>& out) {
  ScreenLine shared{spaces(row.front().mStart)};
  for (const Column& column : row) {
    if (column.mParts.size() != 1 || column.mParts.front().mPanel ||
        column.mParts.front().mItems.size() != 1)
      return false;
    // Wrapped at the full width, since sharing ignores the columns' starts after the first; the
    // sum is checked below.
    std::vector<ScreenLine> lines = itemLines(*column.mParts.front().mItems.front(), columns);
    if (lines.size() != 1) return false;
    if (&column != &row.front()) shared.push_back(spaces(kGap));
    for (ScreenSegment& s : lines.front()) shared.push_back(std::move(s));
  }
  // From start 0, "[1] Yes" and "[2] No" need 7 + 2 + 6 = 15 columns. Until this passes nothing is
  // added to out, so the caller can go on with another layout.
  if (lineWidth(shared) > columns) return false;
  out.push_back(std::move(shared));
  return true;
}

void sideBySide(const std::vector<Column>& row, int columns, std::vector<ScreenLine>& out) {
  std::vector<std::vector<ScreenLine>> blocks;
  size_t height = 0;
  for (size_t k = 0; k < row.size(); ++k) {
    blocks.push_back(columnLines(row[k], widthOf(row, k, columns)));
    height = std::max(height, blocks.back().size());
  }
  for (size_t j = 0; j < height; ++j) {
    ScreenLine line;
    int at = 0;
    for (size_t k = 0; k < blocks.size(); ++k) {
      if (j >= blocks[k].size()) continue;
      // Pads from what is already written, which also fills in for shorter columns skipped before:
      // a 7-column line before a start of 40 gets 33 spaces.
      if (at < row[k].mStart) line.push_back(spaces(row[k].mStart - at));
      for (ScreenSegment& s : blocks[k][j]) line.push_back(std::move(s));
      at = lineWidth(line);
    }
    out.push_back(std::move(line));
  }
}

void layoutRow(std::vector<Column> row, int columns, std::vector<ScreenLine>& out) {
  // k stays put after a merge, because the column now reaches to the next start and must be
  // measured again. Starts 0, 8 and 40 in 80 columns: the first has 6, takes in the second, then
  // has 38 and stands. The last column is not checked, as columnsOf has already made room for it.
  for (size_t k = 0; k + 1 < row.size();) {
    if (widthOf(row, k, columns) >= kMinColumnWidth) {
      ++k;
      continue;
    }
    // Can succeed only before the first merge, since a merged column has more than one part.
    if (shareLine(row, columns, out)) return;
    // Too narrow: the next column goes below this one.
    for (Part& part : row[k + 1].mParts) row[k].mParts.push_back(std::move(part));
    row.erase(row.begin() + static_cast<std::ptrdiff_t>(k) + 1);
  }
  sideBySide(row, columns, out);
}

}  // namespace

std::vector<ScreenLine> layoutLines(const View& view, int columns) {
  // Keeps the clamp in column() and the length of the rule valid.
  columns = std::max(1, columns);
  std::vector<ScreenLine> out;
  const auto& items = view.mItems;
  for (size_t sheetBegin = 0; sheetBegin < items.size();) {
    size_t sheetEnd = sheetBegin;
    while (sheetEnd < items.size() && items[sheetEnd].mSheet == items[sheetBegin].mSheet)
      ++sheetEnd;
    if (sheetBegin > 0)
      out.push_back({{std::string(static_cast<size_t>(columns), '-'), kTerminalForeground,
                      SegmentStyle::Dim}});
    std::vector<const ViewItem*> sheet;
    for (size_t i = sheetBegin; i < sheetEnd; ++i) sheet.push_back(&items[i]);
    // One span for the sheet, so an edge at the same x lands on the same terminal column in its
    // rows, save where a last column is pulled left.
    const SheetSpan span = spanOf(sheet);
    for (size_t begin = sheetBegin; begin < sheetEnd;) {
      size_t end = begin + 1;
      while (end < sheetEnd && items[end].mRow == items[begin].mRow) ++end;
      std::vector<const ViewItem*> row;
      for (size_t i = begin; i < end; ++i) row.push_back(&items[i]);
      layoutRow(columnsOf(
                    row, [](const ViewItem& i) { return i.mColumn; }, false, span, columns),
                columns, out);
      begin = end;
    }
    sheetBegin = sheetEnd;
  }
  return out;
}

std::string lineText(const ScreenLine& line) {
  std::string out;
  for (const ScreenSegment& s : line) out += s.mText;
  return out;
}

}  // namespace tl::engine
