#include "engine/terminal/TerminalView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/Pointer.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace tl::engine {

namespace {

constexpr float kEdgeSlack = 0.5f;  // canvas units a full-canvas rectangle may fall short by
constexpr float kOpaqueAlpha = 0.99f;
constexpr int kSliderCells = 10;

float right(const Rect& r) {
  return r.x + r.width;
}
float top(const Rect& r) {
  return r.y + r.height;
}

std::optional<Rect> overlap(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(right(a), right(b)), y1 = std::min(top(a), top(b));
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool coversCanvas(const Rect& r) {
  return r.x <= kEdgeSlack && r.y <= kEdgeSlack && right(r) >= kCanvasWidth - kEdgeSlack &&
         top(r) >= kCanvasHeight - kEdgeSlack;
}

bool catchesPointer(const Node& node) {
  for (size_t i = 0; i < node.componentCount(); ++i) {
    const Component* c = node.component(i);
    const auto* target = dynamic_cast<const PointerTarget*>(c);
    if (target && c->isActiveAndEnabled() && target->catchesPointer()) return true;
  }
  return false;
}

bool hasOpaqueImage(const Node& node) {
  for (size_t i = 0; i < node.componentCount(); ++i) {
    const auto* image = dynamic_cast<const Image*>(node.component(i));
    if (image && image->isActiveAndEnabled() && image->shownColor().a >= kOpaqueAlpha) return true;
  }
  return false;
}

template <class T>
T* running(const Node& node) {
  for (size_t i = 0; i < node.componentCount(); ++i)
    if (auto* c = dynamic_cast<T*>(node.component(i)); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

// The node's control of the kinds the view knows, with its kind.
Selectable* controlOn(const Node& node, ItemKind& kind) {
  Selectable* control = running<Selectable>(node);
  if (dynamic_cast<Button*>(control))
    kind = ItemKind::Button;
  else if (dynamic_cast<Toggle*>(control))
    kind = ItemKind::Toggle;
  else if (dynamic_cast<InputField*>(control))
    kind = ItemKind::InputField;
  else if (dynamic_cast<Slider*>(control))
    kind = ItemKind::Slider;
  else
    return nullptr;
  return control;
}

// Whether a press at the point would reach the control itself, by the handler kind its action
// goes through.
bool reaches(const Scene& scene, const ViewItem& item, Vector2 point) {
  const Component* control = item.mControl.get();
  switch (item.mKind) {
    case ItemKind::Button:
    case ItemKind::Toggle:
      return handlerAt<ClickHandler>(scene, point) == control;
    case ItemKind::InputField:
      return handlerAt<TextInputHandler>(scene, point) == control;
    case ItemKind::Slider:
      return handlerAt<PressHandler>(scene, point) == control;
    case ItemKind::Text:
      break;
  }
  return false;
}

// A point where the pointer reaches a full-area button: the centre, else the first point of a grid
// over the rectangle that does.
std::optional<Vector2> reachablePoint(const Scene& scene, const ViewItem& item) {
  if (reaches(scene, item, item.mRect.center())) return item.mRect.center();
  constexpr int kGrid = 8;
  for (int row = 0; row < kGrid; ++row)
    for (int column = 0; column < kGrid; ++column) {
      const Vector2 p{item.mRect.x + item.mRect.width * (static_cast<float>(column) + 0.5f) / kGrid,
                      item.mRect.y + item.mRect.height * (static_cast<float>(row) + 0.5f) / kGrid};
      if (reaches(scene, item, p)) return p;
    }
  return std::nullopt;
}

void append(std::vector<TextRun>& runs, std::string text, const Color& color) {
  if (!runs.empty() && runs.back().mColor == color)
    runs.back().mText += text;
  else
    runs.push_back({std::move(text), color});
}

std::string valueText(float value, bool whole) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, whole ? "%.0f" : "%.2g", static_cast<double>(value));
  return buffer;
}

// What a control adds to the texts below it.
std::vector<TextRun> decorate(const ViewItem& item, std::vector<TextRun> texts, bool fullArea) {
  std::vector<TextRun> out;
  switch (item.mKind) {
    case ItemKind::Toggle:
      append(out, item.mControl.as<Toggle>().get()->isOn() ? "[x] " : "[ ] ", kTerminalForeground);
      break;
    case ItemKind::InputField:
      append(out, "[", kTerminalForeground);
      break;
    case ItemKind::Slider: {
      const auto* slider = item.mControl.as<Slider>().get();
      const int filled = static_cast<int>(
          std::lround(slider->normalizedValue() * static_cast<float>(kSliderCells)));
      append(out,
             "[" + std::string(static_cast<size_t>(filled), '=') +
                 std::string(static_cast<size_t>(kSliderCells - filled), '-') + "] " +
                 valueText(slider->value(), slider->wholeNumbers()),
             kTerminalForeground);
      if (!texts.empty()) append(out, " ", kTerminalForeground);
      break;
    }
    case ItemKind::Button:
    case ItemKind::Text:
      break;
  }
  for (TextRun& run : texts) append(out, std::move(run.mText), run.mColor);
  if (item.mKind == ItemKind::InputField) append(out, "]", kTerminalForeground);
  if (out.empty() && !fullArea)
    append(out, item.mControl.get()->node().name(), kTerminalForeground);
  return out;
}

// One item as found by the walk, before ordering.
struct Found {
  ViewItem mItem;
  std::vector<TextRun> mTexts;  // controls: the texts below them, in drawing order
  bool mFullArea = false;
};

// A node that may be a panel: its sheet and the visible part of its rectangle.
struct Backdrop {
  int mSheet = 0;
  Rect mRect;
};

bool hasVisibleImage(const Node& node) {
  const Image* image = running<Image>(node);
  return image && image->shownColor().a > 0;
}

class Walk {
 public:
  explicit Walk(const Scene& scene) : mScene(scene) {}

  // parentCovers: the node's parent covers the canvas (a root's parent is the canvas itself).
  void node(const Node& node, const CanvasFrame& parentFrame, const Rect& clip, int owner,
            bool parentCovers) {
    if (!node.activeSelf()) return;
    const CanvasFrame frame = childFrame(parentFrame, node.layout(), node.localScale());
    const Rect rect = frame.canvasRect();
    const bool fullArea = coversCanvas(rect);
    if (fullArea && catchesPointer(node)) {
      ++mSheet;
      if (hasOpaqueImage(node)) mFirstShownSheet = mSheet;
    }
    if (const auto visible = overlap(rect, clip)) {
      if (running<ScrollView>(node)) mScroll = {mSheet, visible->center()};
      ItemKind kind = ItemKind::Text;
      Selectable* control = controlOn(node, kind);
      if (parentCovers && !fullArea && !control && hasVisibleImage(node))
        mBackdrops.push_back({mSheet, *visible});
      if (control) {
        Found found;
        found.mItem.mKind = kind;
        found.mItem.mControl = control;
        found.mItem.mRect = *visible;
        found.mItem.mPoint = visible->center();
        found.mItem.mSheet = mSheet;
        found.mFullArea = fullArea && kind == ItemKind::Button;
        // A full-area button may hold a whole screen; what lies on it stays items of its own.
        if (!found.mFullArea) owner = static_cast<int>(mFound.size());
        mFound.push_back(std::move(found));
      }
      if (const Text* text = running<Text>(node);
          text && !text->text().empty() && text->shownColor().a > 0) {
        std::vector<TextRun> runs = text->runs();
        if (owner >= 0) {
          std::vector<TextRun>& texts = mFound[static_cast<size_t>(owner)].mTexts;
          if (!texts.empty()) append(texts, " ", kTerminalForeground);
          for (TextRun& run : runs) append(texts, std::move(run.mText), run.mColor);
        } else {
          Found found;
          found.mItem.mRuns = std::move(runs);
          found.mItem.mRect = *visible;
          found.mItem.mSheet = mSheet;
          mFound.push_back(std::move(found));
        }
      }
    }
    const Rect childClip = clipsChildren(node) ? overlap(rect, clip).value_or(Rect{}) : clip;
    for (size_t i = 0; i < node.childCount(); ++i)
      this->node(*node.child(i), frame, childClip, owner, fullArea);
  }

  // The items of the sheets shown, with their controls' texts, usability and points.
  std::vector<Found> finish() {
    std::vector<Found> out;
    bool enterGiven = false;
    for (auto it = mFound.rbegin(); it != mFound.rend(); ++it) {  // front to back for Enter
      if (it->mItem.mSheet < mFirstShownSheet) continue;
      ViewItem& item = it->mItem;
      item.mSheet -= mFirstShownSheet;
      if (item.mControl) {
        item.mRuns = decorate(item, std::move(it->mTexts), it->mFullArea);
        const bool interactable = item.mControl.as<Selectable>().get()->interactable();
        if (it->mFullArea) {
          const auto point =
              interactable && !enterGiven ? reachablePoint(mScene, item) : std::nullopt;
          item.mUsable = point.has_value();
          enterGiven = enterGiven || item.mUsable;
          if (point) item.mPoint = *point;
          if (item.mUsable) item.mKey = "Enter";
        } else {
          item.mUsable = interactable && reaches(mScene, item, item.mPoint);
        }
      }
      out.push_back(std::move(*it));
    }
    std::reverse(out.begin(), out.end());
    return out;
  }

  // The backdrops of the sheets shown, their sheets counted as finish() counts the items'.
  std::vector<Backdrop> backdrops() const {
    std::vector<Backdrop> out;
    for (Backdrop b : mBackdrops)
      if (b.mSheet >= mFirstShownSheet) out.push_back({b.mSheet - mFirstShownSheet, b.mRect});
    return out;
  }

  // The last scroll view met on a sheet that is shown: the front-most one.
  std::optional<Vector2> scrollPoint() const {
    if (mScroll && mScroll->first >= mFirstShownSheet) return mScroll->second;
    return std::nullopt;
  }

 private:
  const Scene& mScene;
  std::optional<std::pair<int, Vector2>> mScroll;  // sheet and point
  std::vector<Found> mFound;
  std::vector<Backdrop> mBackdrops;  // in drawing order
  int mSheet = 0;
  int mFirstShownSheet = 0;
};

bool inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kEdgeSlack && inner.y >= outer.y - kEdgeSlack &&
         right(inner) <= right(outer) + kEdgeSlack && top(inner) <= top(outer) + kEdgeSlack;
}

// Side by side: their heights overlap, their widths do not.
bool besideEachOther(const Rect& a, const Rect& b) {
  const bool heights = a.y < top(b) && b.y < top(a);
  const bool widths = a.x < right(b) && b.x < right(a);
  return heights && !widths;
}

Rect unite(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(right(a), right(b)) - x0, std::max(top(a), top(b)) - y0};
}

struct Panel {
  Rect mRect;
  std::vector<Found> mItems;
};

// What a sheet's reading order places: an item, or a band of side-by-side panels standing as one
// row (mRect is then their union).
struct Unit {
  Rect mRect;
  bool mFullArea = false;
  std::vector<Found> mItems;   // the item
  std::vector<Panel> mPanels;  // the band's panels
};

// The bands of a sheet's panels, panels that stand side by side, directly or through others. A
// backdrop inside another is a part of it (a picture on a panel); of the others, those that
// overlap none are panels when another of them stands beside them.
std::vector<std::vector<Rect>> bandsOf(const std::vector<Rect>& backdrops) {
  std::vector<Rect> outer;
  for (size_t i = 0; i < backdrops.size(); ++i) {
    bool within = false;
    for (size_t j = 0; j < backdrops.size() && !within; ++j)
      within = j != i && inside(backdrops[i], backdrops[j]) &&
               (j < i || !inside(backdrops[j], backdrops[i]));
    if (!within) outer.push_back(backdrops[i]);
  }
  std::vector<Rect> apart;
  for (size_t i = 0; i < outer.size(); ++i) {
    bool overlaps = false;
    for (size_t j = 0; j < outer.size() && !overlaps; ++j)
      overlaps = j != i && overlap(outer[i], outer[j]).has_value();
    if (!overlaps) apart.push_back(outer[i]);
  }
  std::vector<Rect> panels;
  for (size_t i = 0; i < apart.size(); ++i)
    for (size_t j = 0; j < apart.size(); ++j)
      if (j != i && besideEachOther(apart[i], apart[j])) {
        panels.push_back(apart[i]);
        break;
      }
  std::vector<std::vector<Rect>> bands;
  std::vector<bool> placed(panels.size(), false);
  for (size_t i = 0; i < panels.size(); ++i) {
    if (placed[i]) continue;
    placed[i] = true;
    std::vector<Rect> band{panels[i]};
    for (size_t k = 0; k < band.size(); ++k)
      for (size_t j = 0; j < panels.size(); ++j)
        if (!placed[j] && besideEachOther(band[k], panels[j])) {
          placed[j] = true;
          band.push_back(panels[j]);
        }
    bands.push_back(std::move(band));
  }
  return bands;
}

// Numbers columns left to right over things sorted by left edges: those whose horizontal spans
// overlap share a column.
template <class T, class RectOf>
void numberColumns(const std::vector<T>& things, RectOf rectOf, std::vector<int>& column) {
  column.assign(things.size(), 0);
  if (things.empty()) return;
  int at = 0;
  float columnRight = right(rectOf(things.front()));
  for (size_t i = 0; i < things.size(); ++i) {
    const Rect& r = rectOf(things[i]);
    if (r.x >= columnRight) {
      ++at;
      columnRight = right(r);
    } else {
      columnRight = std::max(columnRight, right(r));
    }
    column[i] = at;
  }
}

std::vector<Found> order(std::vector<Unit> units, int& panelCount);

// Places a band as row `row`: its panels stand as columns (panels above one another share one),
// the items of each in its own reading order.
void placeBand(std::vector<Panel> panels, int row, int& panelCount, std::vector<Found>& out) {
  std::stable_sort(panels.begin(), panels.end(),
                   [](const Panel& a, const Panel& b) { return a.mRect.x < b.mRect.x; });
  std::vector<int> column;
  numberColumns(
      panels, [](const Panel& p) -> const Rect& { return p.mRect; }, column);
  std::vector<size_t> byColumn(panels.size());
  for (size_t i = 0; i < byColumn.size(); ++i) byColumn[i] = i;
  std::stable_sort(byColumn.begin(), byColumn.end(), [&](size_t a, size_t b) {
    if (column[a] != column[b]) return column[a] < column[b];
    return top(panels[a].mRect) > top(panels[b].mRect);
  });
  int firstRow = 0;
  for (size_t k = 0; k < byColumn.size(); ++k) {
    const size_t i = byColumn[k];
    if (k > 0 && column[i] != column[byColumn[k - 1]]) firstRow = 0;
    std::vector<Unit> units;
    for (Found& f : panels[i].mItems) {
      Unit u;
      u.mRect = f.mItem.mRect;
      u.mItems.push_back(std::move(f));
      units.push_back(std::move(u));
    }
    int innerPanels = 0;  // none: a panel's backdrops are not looked at
    std::vector<Found> ordered = order(std::move(units), innerPanels);
    const int panel = panelCount++;
    int rows = 0;
    for (Found& f : ordered) {
      rows = std::max(rows, f.mItem.mRow + 1);
      f.mItem.mPanel = panel;
      f.mItem.mPanelRow = firstRow + f.mItem.mRow;
      f.mItem.mPanelColumn = f.mItem.mColumn;
      f.mItem.mRow = row;
      f.mItem.mColumn = column[i];
      out.push_back(std::move(f));
    }
    firstRow += rows;
  }
}

// Places one row of items: left to right by columns of items whose horizontal spans overlap, each
// column top to bottom.
void placeRow(std::vector<Found> items, int row, std::vector<Found>& out) {
  std::stable_sort(items.begin(), items.end(), [](const Found& a, const Found& b) {
    return a.mItem.mRect.x < b.mItem.mRect.x;
  });
  std::vector<int> column;
  numberColumns(
      items, [](const Found& f) -> const Rect& { return f.mItem.mRect; }, column);
  for (size_t i = 0; i < items.size(); ++i) {
    items[i].mItem.mRow = row;
    items[i].mItem.mColumn = column[i];
  }
  std::stable_sort(items.begin(), items.end(), [](const Found& a, const Found& b) {
    if (a.mItem.mColumn != b.mItem.mColumn) return a.mItem.mColumn < b.mItem.mColumn;
    return top(a.mItem.mRect) > top(b.mItem.mRect);
  });
  for (Found& f : items) out.push_back(std::move(f));
}

// The units in reading order, as items with their rows and columns; panelCount numbers the panels.
std::vector<Found> order(std::vector<Unit> units, int& panelCount) {
  std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
    if (a.mFullArea != b.mFullArea) return a.mFullArea;
    if (top(a.mRect) != top(b.mRect)) return top(a.mRect) > top(b.mRect);
    return a.mRect.x < b.mRect.x;
  });
  std::vector<Found> out;
  int row = -1;
  for (size_t start = 0; start < units.size();) {
    ++row;
    const Unit& first = units[start];
    size_t end = start + 1;
    if (!first.mPanels.empty()) {  // a band stands alone in its row
      placeBand(std::move(units[start].mPanels), row, panelCount, out);
      start = end;
      continue;
    }
    if (!first.mFullArea)
      while (end < units.size() && units[end].mPanels.empty()) {
        const float centre = units[end].mRect.center().y;
        if (centre < first.mRect.y || centre > top(first.mRect)) break;
        ++end;
      }
    std::vector<Found> items;
    for (size_t i = start; i < end; ++i)
      for (Found& f : units[i].mItems) items.push_back(std::move(f));
    placeRow(std::move(items), row, out);
    start = end;
  }
  return out;
}

// Sorts the items of one sheet into reading order with its bands of panels.
std::vector<Found> readingOrder(std::vector<Found> items, const std::vector<Rect>& backdrops) {
  std::vector<std::vector<Rect>> bands = bandsOf(backdrops);
  std::vector<Unit> units(bands.size());
  for (size_t b = 0; b < bands.size(); ++b) {
    units[b].mRect = bands[b].front();
    for (const Rect& r : bands[b]) {
      units[b].mRect = unite(units[b].mRect, r);
      units[b].mPanels.push_back({r, {}});
    }
  }
  for (Found& f : items) {
    Panel* home = nullptr;
    if (!f.mFullArea)
      for (Unit& band : units)
        for (Panel& panel : band.mPanels)
          if (!home && panel.mRect.contains(f.mItem.mRect.center())) home = &panel;
    if (home) {
      home->mItems.push_back(std::move(f));
      continue;
    }
    Unit u;
    u.mRect = f.mItem.mRect;
    u.mFullArea = f.mFullArea;
    u.mItems.push_back(std::move(f));
    units.push_back(std::move(u));
  }
  int panelCount = 0;
  return order(std::move(units), panelCount);
}

bool sameKey(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

const ViewItem* View::itemForKey(std::string_view key) const {
  for (const ViewItem& item : mItems)
    if (!item.mKey.empty() && sameKey(item.mKey, key)) return &item;
  return nullptr;
}

const ViewItem* View::itemFor(const Handle<Component>& control) const {
  for (const ViewItem& item : mItems)
    if (item.mControl && item.mControl == control) return &item;
  return nullptr;
}

const std::vector<std::string>& controlKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out;
    for (char c = '1'; c <= '9'; ++c) out.emplace_back(1, c);
    out.emplace_back("0");
    for (char c = 'a'; c <= 'z'; ++c)
      if (c != 'a' && c != 'd') out.emplace_back(1, c);
    return out;
  }();
  return keys;
}

View ViewBuilder::build(const Scene& scene) {
  Walk walk(scene);
  const Rect canvas = canvasFrame().canvasRect();
  for (size_t i = 0; i < scene.rootCount(); ++i)
    walk.node(*scene.root(i), canvasFrame(), canvas, -1, true);
  std::vector<Found> found = walk.finish();
  const std::vector<Backdrop> backdrops = walk.backdrops();
  View view;
  view.mScrollPoint = walk.scrollPoint();
  int shownSheet = -1;
  for (auto sheetStart = found.begin(); sheetStart != found.end();) {
    const int sheet = sheetStart->mItem.mSheet;
    auto sheetEnd = std::find_if(sheetStart, found.end(),
                                 [&](const Found& f) { return f.mItem.mSheet != sheet; });
    std::vector<Rect> sheetBackdrops;
    for (const Backdrop& b : backdrops)
      if (b.mSheet == sheet) sheetBackdrops.push_back(b.mRect);
    ++shownSheet;
    for (Found& f :
         readingOrder({std::make_move_iterator(sheetStart), std::make_move_iterator(sheetEnd)},
                      sheetBackdrops)) {
      f.mItem.mSheet = shownSheet;
      view.mItems.push_back(std::move(f.mItem));
    }
    sheetStart = sheetEnd;
  }
  assignKeys(view);
  return view;
}

void ViewBuilder::assignKeys(View& view) {
  std::vector<Assignment> kept;
  std::vector<ViewItem*> waiting;
  for (ViewItem& item : view.mItems) {
    if (!item.mUsable || !item.mKey.empty()) continue;
    auto it = std::find_if(mAssignments.begin(), mAssignments.end(),
                           [&](const Assignment& a) { return a.mControl == item.mControl; });
    if (it != mAssignments.end()) {
      item.mKey = it->mKey;
      kept.push_back(*it);
    } else {
      waiting.push_back(&item);
    }
  }
  auto next = controlKeys().begin();
  for (ViewItem* item : waiting) {
    auto taken = [&](const std::string& key) {
      return std::any_of(kept.begin(), kept.end(),
                         [&](const Assignment& a) { return a.mKey == key; });
    };
    while (next != controlKeys().end() && taken(*next)) ++next;
    if (next == controlKeys().end()) break;
    item->mKey = *next;
    kept.push_back({item->mControl, *next});
  }
  mAssignments = std::move(kept);
}

}  // namespace tl::engine
