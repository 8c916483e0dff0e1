#include "engine/terminal/TerminalView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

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

class Walk {
 public:
  explicit Walk(const Scene& scene) : mScene(scene) {}

  void node(const Node& node, const CanvasFrame& parentFrame, const Rect& clip, int owner) {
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
      if (Selectable* control = controlOn(node, kind)) {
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
      this->node(*node.child(i), frame, childClip, owner);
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

  // The last scroll view met on a sheet that is shown: the front-most one.
  std::optional<Vector2> scrollPoint() const {
    if (mScroll && mScroll->first >= mFirstShownSheet) return mScroll->second;
    return std::nullopt;
  }

 private:
  const Scene& mScene;
  std::optional<std::pair<int, Vector2>> mScroll;  // sheet and point
  std::vector<Found> mFound;
  int mSheet = 0;
  int mFirstShownSheet = 0;
};

// Splits a row, sorted by left edges, into columns of items whose horizontal spans overlap; each
// column goes from top to bottom.
void columns(std::vector<Found>::iterator begin, std::vector<Found>::iterator end) {
  int column = 0;
  float columnRight = right(begin->mItem.mRect);
  for (auto it = begin; it != end; ++it) {
    const Rect& r = it->mItem.mRect;
    if (r.x >= columnRight) {
      ++column;
      columnRight = right(r);
    } else {
      columnRight = std::max(columnRight, right(r));
    }
    it->mItem.mColumn = column;
  }
  std::stable_sort(begin, end, [](const Found& a, const Found& b) {
    if (a.mItem.mColumn != b.mItem.mColumn) return a.mItem.mColumn < b.mItem.mColumn;
    return top(a.mItem.mRect) > top(b.mItem.mRect);
  });
}

// Sorts the items of one sheet into reading order and numbers its rows and columns.
void readingOrder(std::vector<Found>::iterator begin, std::vector<Found>::iterator end) {
  std::stable_sort(begin, end, [](const Found& a, const Found& b) {
    if (a.mFullArea != b.mFullArea) return a.mFullArea;
    if (top(a.mItem.mRect) != top(b.mItem.mRect)) return top(a.mItem.mRect) > top(b.mItem.mRect);
    return a.mItem.mRect.x < b.mItem.mRect.x;
  });
  int row = -1;
  for (auto rowStart = begin; rowStart != end;) {
    ++row;
    const Rect& first = rowStart->mItem.mRect;
    auto rowEnd = std::next(rowStart);
    if (!rowStart->mFullArea)
      while (rowEnd != end) {
        const float centre = rowEnd->mItem.mRect.center().y;
        if (centre < first.y || centre > top(first)) break;
        ++rowEnd;
      }
    for (auto it = rowStart; it != rowEnd; ++it) it->mItem.mRow = row;
    std::stable_sort(rowStart, rowEnd, [](const Found& a, const Found& b) {
      return a.mItem.mRect.x < b.mItem.mRect.x;
    });
    columns(rowStart, rowEnd);
    rowStart = rowEnd;
  }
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
    walk.node(*scene.root(i), canvasFrame(), canvas, -1);
  std::vector<Found> found = walk.finish();
  for (auto sheetStart = found.begin(); sheetStart != found.end();) {
    const int sheet = sheetStart->mItem.mSheet;
    auto sheetEnd = std::find_if(sheetStart, found.end(),
                                 [&](const Found& f) { return f.mItem.mSheet != sheet; });
    readingOrder(sheetStart, sheetEnd);
    sheetStart = sheetEnd;
  }
  View view;
  view.mScrollPoint = walk.scrollPoint();
  int sheet = -1, lastSheet = -1;
  for (Found& f : found) {
    if (f.mItem.mSheet != lastSheet) ++sheet, lastSheet = f.mItem.mSheet;
    f.mItem.mSheet = sheet;
    view.mItems.push_back(std::move(f.mItem));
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
