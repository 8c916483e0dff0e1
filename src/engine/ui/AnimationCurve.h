// A value over time given by keyframes, as the prompt box's rise and fade take it. Between two
// keys the value follows a cubic Hermite segment through both, leaving the first with its out
// tangent and reaching the second with its in tangent (slopes in value per second); before the
// first key and after the last the curve holds their values. Keys with tangents equal to the
// slopes towards their neighbours give straight segments.
//
// Serialized form: {"tangents": "Smooth" or "Linear", "keys": [[time, value], [time, value,
// inTangent, outTangent], ...]}. Keys are sorted by time. A key given without tangents gets them
// by the "tangents" mode: Linear, the slopes towards its neighbours; Smooth (the default), the
// slope between its two neighbours, and flat at the first and the last key.
#pragma once

#include <nlohmann/json.hpp>

#include <vector>

#include "engine/Vector2.h"

namespace tl::engine {

struct FieldContext;

struct Keyframe {
  float mTime = 0;
  float mValue = 0;
  float mInTangent = 0;
  float mOutTangent = 0;
  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

enum class TangentMode { Smooth, Linear };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // Keys at the points (time, value) with tangents by the mode.
  static AnimationCurve fromPoints(const std::vector<Vector2>& points, TangentMode mode);

  const std::vector<Keyframe>& keys() const { return mKeys; }
  // 0 for a curve without keys.
  float evaluate(float time) const;
  // The time of the last key (0 without keys): from then on the curve is finished.
  float endTime() const { return mKeys.empty() ? 0 : mKeys.back().mTime; }
  bool isFinished(float time) const { return time >= endTime(); }

 private:
  std::vector<Keyframe> mKeys;
};

// The serialized form above. Throws FieldError for anything else.
void readField(const nlohmann::json& value, AnimationCurve& out, const FieldContext& context);

}  // namespace tl::engine
