#include "engine/terminal/TerminalLines.h"

#include <algorithm>
#include <cmath>

#include "engine/terminal/TerminalText.h"
#include "engine/ui/TextLayout.h"

namespace tl::engine {

namespace {

constexpr int kGap = 2;
constexpr int kMinColumnWidth = 12;

// The horizontal extent of a sheet's items on the canvas, mapped onto the terminal's columns.
struct SheetSpan {
  float mLeft = 0;
  float mRight = 0;

  int column(float x, int columns) const {
    if (mRight <= mLeft) return 0;
    const float fraction = (x - mLeft) / (mRight - mLeft);
    return std::clamp(static_cast<int>(std::lround(fraction * static_cast<float>(columns))), 0,
                      columns - 1);
  }
};

struct Column {
  std::vector<const ViewItem*> mItems;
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
  if (lines.empty() && !label.empty())
    lines.push_back({{label, kTerminalForeground, SegmentStyle::Key}});
  return lines;
}

// The columns of one row, [begin, end), each starting where its left edge stands.
std::vector<Column> columnsOf(const View& view, size_t begin, size_t end, const SheetSpan& span,
                              int columns) {
  std::vector<Column> out;
  for (size_t i = begin; i < end; ++i) {
    const ViewItem& item = view.mItems[i];
    if (i == begin || item.mColumn != view.mItems[i - 1].mColumn) out.emplace_back();
    out.back().mItems.push_back(&item);
  }
  for (Column& c : out) {
    float left = c.mItems.front()->mRect.x;
    for (const ViewItem* item : c.mItems) left = std::min(left, item->mRect.x);
    c.mStart = span.column(left, columns);
  }
  out.back().mStart = std::min(out.back().mStart, std::max(0, columns - kMinColumnWidth));
  return out;
}

int widthOf(const std::vector<Column>& row, size_t k, int columns) {
  return (k + 1 < row.size() ? row[k + 1].mStart - kGap : columns) - row[k].mStart;
}

// One line for a row of one-line items, from the row's start, when they fit.
bool shareLine(const std::vector<Column>& row, int columns, std::vector<ScreenLine>& out) {
  ScreenLine shared{spaces(row.front().mStart)};
  for (const Column& column : row) {
    if (column.mItems.size() != 1) return false;
    std::vector<ScreenLine> lines = itemLines(*column.mItems.front(), columns);
    if (lines.size() != 1) return false;
    if (&column != &row.front()) shared.push_back(spaces(kGap));
    for (ScreenSegment& s : lines.front()) shared.push_back(std::move(s));
  }
  if (lineWidth(shared) > columns) return false;
  out.push_back(std::move(shared));
  return true;
}

void sideBySide(const std::vector<Column>& row, int columns, std::vector<ScreenLine>& out) {
  std::vector<std::vector<ScreenLine>> blocks;
  size_t height = 0;
  for (size_t k = 0; k < row.size(); ++k) {
    std::vector<ScreenLine> block;
    for (const ViewItem* item : row[k].mItems)
      for (ScreenLine& line : itemLines(*item, widthOf(row, k, columns)))
        block.push_back(std::move(line));
    height = std::max(height, block.size());
    blocks.push_back(std::move(block));
  }
  for (size_t j = 0; j < height; ++j) {
    ScreenLine line;
    int at = 0;
    for (size_t k = 0; k < blocks.size(); ++k) {
      if (j >= blocks[k].size()) continue;
      if (at < row[k].mStart) line.push_back(spaces(row[k].mStart - at));
      for (ScreenSegment& s : blocks[k][j]) line.push_back(std::move(s));
      at = lineWidth(line);
    }
    out.push_back(std::move(line));
  }
}

void layoutRow(std::vector<Column> row, int columns, std::vector<ScreenLine>& out) {
  for (size_t k = 0; k + 1 < row.size();) {
    if (widthOf(row, k, columns) >= kMinColumnWidth) {
      ++k;
      continue;
    }
    if (shareLine(row, columns, out)) return;
    // Too narrow: the next column goes below this one.
    for (const ViewItem* item : row[k + 1].mItems) row[k].mItems.push_back(item);
    row.erase(row.begin() + static_cast<std::ptrdiff_t>(k) + 1);
  }
  sideBySide(row, columns, out);
}

SheetSpan spanOf(const View& view, size_t begin, size_t end) {
  SheetSpan span{kCanvasWidth, 0};
  for (size_t i = begin; i < end; ++i) {
    const Rect& r = view.mItems[i].mRect;
    if (r.x <= 0 && r.x + r.width >= kCanvasWidth) continue;  // a full-area button
    span.mLeft = std::min(span.mLeft, r.x);
    span.mRight = std::max(span.mRight, r.x + r.width);
  }
  return span;
}

}  // namespace

std::vector<ScreenLine> layoutLines(const View& view, int columns) {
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
    const SheetSpan span = spanOf(view, sheetBegin, sheetEnd);
    for (size_t begin = sheetBegin; begin < sheetEnd;) {
      size_t end = begin + 1;
      while (end < sheetEnd && items[end].mRow == items[begin].mRow) ++end;
      layoutRow(columnsOf(view, begin, end, span, columns), columns, out);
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
