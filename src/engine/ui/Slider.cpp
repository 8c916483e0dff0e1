/*
 * Keeps a value in a range and mirrors it in the anchors of the fill and handle. Presses and drags
 * become a fraction of the track in setFromPoint, and steps become a new value in stepBy; both
 * reach set, which limits the value, stores it, shows it and then calls the listeners. Direction
 * matters only between fractions and the canvas, never to the stored value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Node.h"

namespace tl::engine {

void readField(const nlohmann::json& value, SliderDirection& out, const FieldContext&) {
  static constexpr std::array<std::string_view, 4> kNames = {"LeftToRight", "RightToLeft",
                                                             "BottomToTop", "TopToBottom"};
  readEnumByName(value, out, kNames);
}

void Slider::setMinValue(float value) {
  mMinValue = value;
  set(mValue, true);
  // Needed even when the value stays the same, as set then returns early: with value 5 in 0 to 10,
  // raising the maximum to 20 turns the fraction from 0.5 to 0.25. The same holds for the minimum.
  showValue();
}

void Slider::setMaxValue(float value) {
  mMaxValue = value;
  set(mValue, true);
  showValue();
}

void Slider::setWholeNumbers(bool whole) {
  mWholeNumbers = whole;
  set(mValue, true);
}

void Slider::setDirection(SliderDirection direction) {
  mDirection = direction;
  showValue();
}

// Also works with the ends swapped: for a minimum of 10, a maximum of 0 and value 4, -6 / -10
// gives 0.6.
float Slider::normalizedValue() const {
  if (mMaxValue == mMinValue) return 0;
  return std::clamp((mValue - mMinValue) / (mMaxValue - mMinValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float fraction) {
  setValue(mMinValue + (mMaxValue - mMinValue) * std::clamp(fraction, 0.0f, 1.0f));
}

float Slider::stepSize() const {
  return mWholeNumbers ? 1 : std::abs(mMaxValue - mMinValue) / 10;
}

void Slider::stepBy(int steps) {
  setValue(mValue + static_cast<float>(steps) * stepSize());
}

// The inverse of setFromPoint: on a track from x 100 to 300 with range 0 to 10, value 2.5 lies at
// x 150, or at 250 from right to left. The other axis stays at the track's centre.
Vector2 Slider::pointForValue(float value) const {
  const float range = mMaxValue - mMinValue;
  float fraction = range == 0 ? 0 : std::clamp((clamped(value) - mMinValue) / range, 0.0f, 1.0f);
  if (reversed()) fraction = 1 - fraction;
  const Rect r = track();
  Vector2 point = r.center();
  along(point, axis()) = axis() == 0 ? r.x + fraction * r.width : r.y + fraction * r.height;
  return point;
}

void Slider::onPointerDown(Vector2 point) {
  Selectable::onPointerDown(point);
  setFromPoint(point);
}

void Slider::onDrag(Vector2 point) {
  setFromPoint(point);
}

void Slider::onEnable() {
  Selectable::onEnable();
  // The registered fields bind mValue directly, without going through set, so the limits are
  // applied here, without calling listeners.
  mValue = clamped(mValue);
  showValue();
}

bool Slider::reversed() const {
  return mDirection == SliderDirection::RightToLeft || mDirection == SliderDirection::TopToBottom;
}

int Slider::axis() const {
  return mDirection == SliderDirection::LeftToRight || mDirection == SliderDirection::RightToLeft
             ? 0
             : 1;
}

float Slider::clamped(float value) const {
  // std::clamp requires its lower bound not to exceed the upper, hence the sorting of the two
  // ends.
  value = std::clamp(value, std::min(mMinValue, mMaxValue), std::max(mMinValue, mMaxValue));
  return mWholeNumbers ? std::round(value) : value;
}

Rect Slider::track() const {
  // Uses the parents because the parts themselves move with the value, and a track that moved
  // under the pointer would shift every reading.
  for (const Handle<Node>& part : {mHandleRect, mFillRect})
    if (const Node* n = part.get(); n && n->parent()) return n->parent()->screenRect();
  return node().screenRect();
}

void Slider::setFromPoint(Vector2 point) {
  if (!mInteractable) return;
  const Rect r = track();
  const float length = axis() == 0 ? r.width : r.height;
  if (length <= 0) return;
  const float offset = axis() == 0 ? point.x - r.x : point.y - r.y;
  const float fraction = std::clamp(offset / length, 0.0f, 1.0f);
  setNormalizedValue(reversed() ? 1 - fraction : fraction);
}

void Slider::set(float value, bool notify) {
  // NaN compares unequal even to itself, so once stored it would defeat the check for an unchanged
  // value below.
  if (std::isnan(value)) return;
  value = clamped(value);
  // Also ends the loop when a listener sets the value it was just given.
  if (value == mValue) return;
  mValue = value;
  showValue();
  if (notify) mListeners.call(*this, "value", mValue);
}

void Slider::showValue() {
  const float n = normalizedValue();
  const int a = axis();
  if (Node* fill = mFillRect.get()) {
    // For a fraction of 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed, where the
    // handle sits at 0.75. Anchors on the other axis are not touched.
    along(fill->layout().mAnchorMin, a) = reversed() ? 1 - n : 0;
    along(fill->layout().mAnchorMax, a) = reversed() ? 1 : n;
  }
  if (Node* handle = mHandleRect.get())
    along(handle->layout().mAnchorMin, a) = along(handle->layout().mAnchorMax, a) =
        reversed() ? 1 - n : n;
}

void Slider::registerClass(ComponentRegistry& registry) {
  auto c = registry.add<Slider>("Slider");
  addSelectableFields(c);
  c.field("minValue", &Slider::mMinValue)
      .field("maxValue", &Slider::mMaxValue)
      .field("value", &Slider::mValue)
      .field("wholeNumbers", &Slider::mWholeNumbers)
      .field("direction", &Slider::mDirection)
      .field("fillRect", &Slider::mFillRect)
      .field("handleRect", &Slider::mHandleRect);
}

}  // namespace tl::engine
