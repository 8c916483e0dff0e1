/*
 * Sizes a message box to its text and plays its hold, rise and fade as two states. createFSM
 * gathers the graphics and registers both states; freeUpdate hands over to normalUpdate, which
 * ends by putting the box to sleep.
 */
#include "app/PromptBox.h"

#include <algorithm>
#include <functional>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tl {

namespace {

void collect(engine::Node& node, std::vector<engine::Handle<engine::Image>>& images,
             std::vector<engine::Handle<engine::Text>>& texts) {
  if (auto* image = node.getComponent<engine::Image>()) images.emplace_back(image);
  if (auto* text = node.getComponent<engine::Text>()) texts.emplace_back(text);
  for (size_t i = 0; i < node.childCount(); ++i) collect(*node.child(i), images, texts);
}

}  // namespace

void PromptBox::initContent(std::string_view str) {
  engine::Vector2& size = node().layout().mSizeDelta;
  // Taken once, so a box reused after a tall message starts again from the template's height.
  if (mBaseHeight <= 0) mBaseHeight = size.y;
  size.y = mBaseHeight;
  if (engine::Text* content = mContent.get()) {
    content->setText(std::string(str));
    // A message longer than a line wraps, and the box grows to hold its lines, keeping the
    // margin it has at the sides above and below them.
    const float margin = -content->node().layout().mSizeDelta.x;
    // With a text sizeDelta.x of -40 in a box 400 wide, the margin is 40 and the text is measured
    // at width 360; a preferred height of 90 makes the box 130 high, unless mBaseHeight is more.
    size.y = std::max(mBaseHeight, content->preferredHeight(size.x - margin) + margin);
  }
  node().setLocalScale({1, 1, 1});
}

void PromptBox::createFSM() {
  mImageList.clear();
  mTextList.clear();
  collect(node(), mImageList, mTextList);
  const auto start = [this] {
    setAlpha(1);
    mStartY = node().layout().mAnchoredPosition.y;
  };
  addState("FREE", start, [this](float) { freeUpdate(); }, {});
  addState("NORMAL", start, [this](float) { normalUpdate(); }, {});
}

void PromptBox::setAlpha(float alpha) {
  const auto fade = [alpha](engine::Graphic* graphic) {
    if (!graphic) return;
    engine::Color color = graphic->color();
    color.a = alpha;
    graphic->setColor(color);
  };
  for (const auto& image : mImageList) fade(image.get());
  for (const auto& text : mTextList) fade(text.get());
}

void PromptBox::freeUpdate() {
  if (getTime() >= mFreeSec) changeState("NORMAL");
}

void PromptBox::normalUpdate() {
  // A duration of zero or less gives t = 1, the end of the rise, without dividing by it.
  const float t = mAlphaSec > 0 ? getTime() / mAlphaSec : 1;
  node().layout().mAnchoredPosition.y = mStartY + mMoveCurve.evaluate(t);
  setAlpha(std::clamp(mAlphaCurve.evaluate(t), 0.0f, 1.0f));
  // The alpha curve alone decides the end; a move curve that runs longer is cut off.
  if (mAlphaCurve.isFinished(t)) doSleep(false);
}

}  // namespace tl
