// A value between a minimum and a maximum (Selectable.h: interactable, tint), set by pressing or
// dragging along its track, by keyboard steps or from code.
//
// The value is kept inside the range (a minimum above the maximum is taken the other way round),
// rounded to the nearest whole number (halves away from zero) with whole numbers on; listeners
// get it whenever it changes. The track is the rectangle of the handle's parent, else of the
// fill's parent, else of the slider's own node; a press or drag at a point sets the value the
// point stands for along the direction. The fill's anchors span from the start to the value and
// the handle's anchors sit at the value, so both follow it. A step is 1 with whole numbers, else
// a tenth of the range.
// Serialized fields: "minValue", "maxValue", "value", "wholeNumbers", "direction" ("LeftToRight",
// "RightToLeft", "BottomToTop", "TopToBottom"), "fillRect" and "handleRect" (node paths), those of
// Selectable.
#pragma once

#include <functional>

#include "engine/Object.h"
#include "engine/Pointer.h"
#include "engine/RectLayout.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace tl::engine {

class ComponentRegistry;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
void readField(const nlohmann::json& value, SliderDirection& out, const FieldContext& context);

class Slider : public Selectable, public DragHandler {
 public:
  float minValue() const { return mMinValue; }
  void setMinValue(float value);
  float maxValue() const { return mMaxValue; }
  void setMaxValue(float value);
  bool wholeNumbers() const { return mWholeNumbers; }
  void setWholeNumbers(bool whole);
  SliderDirection direction() const { return mDirection; }
  void setDirection(SliderDirection direction);
  float value() const { return mValue; }
  void setValue(float value) { set(value, true); }
  void setValueWithoutNotify(float value) { set(value, false); }
  // The value as a fraction of the range (0 when the range is empty).
  float normalizedValue() const;
  void setNormalizedValue(float fraction);
  // One keyboard step: 1 with whole numbers, else a tenth of the range.
  float stepSize() const;
  // Moves the value by whole steps (negative: down).
  void stepBy(int steps);
  // The canvas point on the track where a press sets the value.
  Vector2 pointForValue(float value) const;

  void addListener(std::function<void(float)> listener) { mListeners.add(std::move(listener)); }

  void onPointerDown(Vector2 point) override;
  void onBeginDrag(Vector2) override {}
  void onDrag(Vector2 point) override;
  void onEndDrag(Vector2) override {}

  static void registerClass(ComponentRegistry& registry);

 protected:
  void onEnable() override;

 private:
  bool reversed() const;
  int axis() const;
  float clamped(float value) const;
  Rect track() const;
  void setFromPoint(Vector2 point);
  void set(float value, bool notify);
  void showValue();

  float mMinValue = 0;
  float mMaxValue = 1;
  float mValue = 0;
  bool mWholeNumbers = false;
  SliderDirection mDirection = SliderDirection::LeftToRight;
  Handle<Node> mFillRect;
  Handle<Node> mHandleRect;
  Listeners<float> mListeners;
};

}  // namespace tl::engine
