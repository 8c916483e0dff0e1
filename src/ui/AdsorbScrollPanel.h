// AdsorbScrollPanel: a horizontal scroll list that seems endless. Its items (the children of the
// content, laid out once by the content's layout group) show numbers 0, 1, 2 ... in their child
// text "ShowImageID"; as the list is dragged left, the item that leaves on the left moves to the
// right end and shows the next number, up to `count`; dragging back right undoes it down to the
// first numbers. The item at the centre is shown larger.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace tl {

namespace engine {
class ComponentRegistry;
class ContentSizeFitter;
class HorizontalLayoutGroup;
class Node;
class ScrollView;
}  // namespace engine

class AdsorbScrollPanel : public engine::Component {
 public:
  engine::Handle<engine::Node> content;
  engine::Handle<engine::ScrollView> scrollRect;
  engine::Handle<engine::ContentSizeFitter> contentSizeFitter;
  engine::Handle<engine::HorizontalLayoutGroup> horizontalLayoutGroup;
  std::vector<engine::Handle<engine::Node>> ShowImageList;
  engine::Handle<engine::Node> scrollRectTransform;
  float startPoitios = 0;    // content x at the last check
  float curretPosition = 0;  // content x now
  float scrollRectLeft = 0;  // canvas x of the view's left edge
  float imgeSize = 100;      // item width
  float leftLimitXOffset = 200;
  float imageMoveDuration = 0.2f;
  float imageMaxSize = 1.2f;
  float imageMinSize = 0.8f;
  int indeximage = 0;  // the number the next item moved to the right end shows
  int imageSizeIndex = 0;
  std::string ImageShowIndexText = "ShowImageID";
  int count = 20;  // the highest number shown

  void InitContentList();
  void InitCompent();
  void EnablEdcompent();
  // The scroll listener: scales the centred item, recycles an item at either end.
  void infiniteScroll();
  // Shows number ShowIndex on item imageIndex (its "ShowImageID" text).
  virtual void ShowText(int imageIndex, int ShowIndex);

  static void registerClass(engine::ComponentRegistry& registry);

 protected:
  void onCreate() override;
  void onStart() override;
  void update() override;
  void onDisable() override;

 private:
  float step() const;
  void rebuildList();
  void scaleItems();
  void moveFirstToEnd();
  void moveLastToFront();
  void widenContent(float by);

  float mLayoutOffIn = -1;  // seconds until the layout is switched off; negative: not pending
};

}  // namespace tl
