/*
 * Keeps a small set of item nodes moving round under a scroll view so that they pass for a longer
 * numbered row. The layout group places the items at first; after a short countdown update
 * switches it off, and from then on each scroll event compares the content's x with the last one,
 * rescales the items and moves at most one of them to the other end. The order of ShowImageList,
 * the sibling order and the counter indeximage must change together, since the recycling limits
 * and the new numbers are worked out from them.
 */
#include "ui/AdsorbScrollPanel.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace tl {

void AdsorbScrollPanel::onCreate() {
  InitCompent();
}

// A content set beforehand is kept; otherwise the view's own is taken. Without a view no listener
// is added, so nothing is ever recycled. The view's left edge is read once, here.
void AdsorbScrollPanel::InitCompent() {
  engine::ScrollView* view = scrollRect.get();
  if (!content && view) content = view->content();
  if (engine::Node* c = content.get()) {
    horizontalLayoutGroup = c->getComponent<engine::HorizontalLayoutGroup>();
    contentSizeFitter = c->getComponent<engine::ContentSizeFitter>();
  }
  if (!view) return;
  scrollRectTransform = &view->node();
  scrollRectLeft = view->viewportRect().x;
  view->addListener([this](engine::Vector2) { infiniteScroll(); });
}

void AdsorbScrollPanel::onStart() {
  InitContentList();
}

void AdsorbScrollPanel::InitContentList() {
  engine::Node* c = content.get();
  if (!c) return;
  ShowImageList.clear();
  for (size_t i = 0; i < c->childCount(); ++i) {
    ShowImageList.emplace_back(c->child(i));
    ShowText(static_cast<int>(i), indeximage);
    c->child(i)->setLocalScale({imageMinSize, imageMinSize, 1});
    ++indeximage;
  }
  // Leaves the layout group 0.1 seconds to place the items before update turns it off; later moves
  // start from those positions.
  mLayoutOffIn = 0.1f;
}

void AdsorbScrollPanel::update() {
  if (mLayoutOffIn < 0) return;
  mLayoutOffIn -= engine().time().deltaTime();
  if (mLayoutOffIn > 0) return;
  // Back to "not pending", so the switch-off runs once per countdown.
  mLayoutOffIn = -1;
  // From now on the items are placed by hand.
  if (auto* group = horizontalLayoutGroup.get()) group->setEnabled(false);
  if (auto* fitter = contentSizeFitter.get()) fitter->setEnabled(false);
}

void AdsorbScrollPanel::onDisable() {
  EnablEdcompent();
}

void AdsorbScrollPanel::EnablEdcompent() {
  indeximage = 0;
  if (auto* group = horizontalLayoutGroup.get()) group->setEnabled(true);
  if (auto* fitter = contentSizeFitter.get()) fitter->setEnabled(true);
}

// A bad index or a missing label is ignored. scaleItems recognises the centred item by this text,
// so an override has to keep writing the plain number.
void AdsorbScrollPanel::ShowText(int imageIndex, int ShowIndex) {
  if (imageIndex < 0 || imageIndex >= static_cast<int>(ShowImageList.size())) return;
  engine::Node* item = ShowImageList[imageIndex].get();
  engine::Node* label = item ? item->findChild(ImageShowIndexText) : nullptr;
  if (auto* text = label ? label->getComponent<engine::Text>() : nullptr)
    text->setText(std::to_string(ShowIndex));
}

// Distance from one item to the next: width 100 with spacing 20 gives 120.
float AdsorbScrollPanel::step() const {
  const auto* group = horizontalLayoutGroup.get();
  return imgeSize + (group ? group->mSpacing : 0);
}

// Reads the children again in sibling order, so that front is the leftmost item and back the
// rightmost after a move.
void AdsorbScrollPanel::rebuildList() {
  ShowImageList.clear();
  if (engine::Node* c = content.get())
    for (size_t i = 0; i < c->childCount(); ++i) ShowImageList.emplace_back(c->child(i));
}

void AdsorbScrollPanel::scaleItems() {
  // Content x falls as the list is dragged left: at x -250 with a step of 120, 250 / 120 rounds to
  // 2 and the item labelled "2" is enlarged. If no label matches, all items get the small size.
  imageSizeIndex = static_cast<int>(std::lround(curretPosition / -step()));
  const std::string centred = std::to_string(imageSizeIndex);
  for (const auto& handle : ShowImageList) {
    engine::Node* item = handle.get();
    if (!item) continue;
    const engine::Node* label = item->findChild(ImageShowIndexText);
    const auto* text = label ? label->getComponent<engine::Text>() : nullptr;
    const float size = text && text->text() == centred ? imageMaxSize : imageMinSize;
    item->setLocalScale({size, size, 1});
  }
}

void AdsorbScrollPanel::widenContent(float by) {
  if (engine::Node* c = content.get()) c->layout().mSizeDelta.x += by;
}

void AdsorbScrollPanel::moveFirstToEnd() {
  engine::Node* first = ShowImageList.front().get();
  const engine::Node* last = ShowImageList.back().get();
  first->setSiblingIndex(static_cast<int>(ShowImageList.size()) - 1);
  // Position comes from the old last item, so it must be read before rebuildList changes the
  // order.
  first->layout().mAnchoredPosition.x = last->layout().mAnchoredPosition.x + step();
  rebuildList();
  ShowText(static_cast<int>(ShowImageList.size()) - 1, indeximage);
  ++indeximage;
  widenContent(step());
}

void AdsorbScrollPanel::moveLastToFront() {
  engine::Node* last = ShowImageList.back().get();
  const engine::Node* first = ShowImageList.front().get();
  const int items = static_cast<int>(ShowImageList.size());
  last->setSiblingIndex(0);
  last->layout().mAnchoredPosition.x = first->layout().mAnchoredPosition.x - step();
  rebuildList();
  // indeximage is one past the number at the right end. With 5 items showing 1 to 5 it is 6, so
  // the item moved to the front shows 6 - 5 - 1 = 0.
  ShowText(0, indeximage - items - 1);
  --indeximage;
  widenContent(-step());
}

void AdsorbScrollPanel::infiniteScroll() {
  engine::Node* c = content.get();
  const engine::ScrollView* view = scrollRect.get();
  if (!c || !view || ShowImageList.empty()) return;
  curretPosition = c->layout().mAnchoredPosition.x;
  scaleItems();
  const engine::Rect viewRect = view->viewportRect();
  if (curretPosition < startPoitios) {
    const engine::Node* first = ShowImageList.front().get();
    // With count 20 the last move happens at indeximage 19, so recycling gives out numbers up to
    // 19. With the default sizes the first item's x must be at least 2 * 100 + 200 = 400 left of
    // the view's edge.
    if (count >= indeximage + 1 && first &&
        first->screenRect().x + 2 * imgeSize + leftLimitXOffset <= scrollRectLeft)
      moveFirstToEnd();
  } else {
    const engine::Node* last = ShowImageList.back().get();
    // When indeximage equals the number of items they show the first numbers again, and nothing
    // may move to the front.
    if (last && indeximage != static_cast<int>(ShowImageList.size()) &&
        last->screenRect().x >= scrollRectLeft + viewRect.width + step())
      moveLastToFront();
  }
  startPoitios = curretPosition;
}

void AdsorbScrollPanel::registerClass(engine::ComponentRegistry& registry) {
  registry.add<AdsorbScrollPanel>("AdsorbScrollPanel")
      .field("content", &AdsorbScrollPanel::content)
      .field("scrollRect", &AdsorbScrollPanel::scrollRect)
      .field("imgeSize", &AdsorbScrollPanel::imgeSize)
      .field("leftLimitXOffset", &AdsorbScrollPanel::leftLimitXOffset)
      .field("imageMaxSize", &AdsorbScrollPanel::imageMaxSize)
      .field("imageMinSize", &AdsorbScrollPanel::imageMinSize)
      .field("count", &AdsorbScrollPanel::count);
}

}  // namespace tl
