/*
 * Builds curves from points or JSON and evaluates them. Both ways in sort the keys by time before
 * filling tangents, since a tangent is taken from the keys next to it, and the constructor sorts
 * again, which leaves sorted keys as they are. Evaluation relies on that order to find its segment
 * by binary search.
 */
#include "engine/ui/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/ui/EnumField.h"

namespace tl::engine {

namespace {

// The sort is stable, so keys at the same time keep the order they were given in, which decides
// the value on each side of a jump.
void sortByTime(std::vector<Keyframe>& keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.mTime < b.mTime; });
}

// Two keys at the same time have no finite slope; 0 avoids the division by zero.
float slope(const Keyframe& from, const Keyframe& to) {
  const float dt = to.mTime - from.mTime;
  return dt > 0 ? (to.mValue - from.mValue) / dt : 0;
}

// Sets the tangents of key i from its neighbours.
void fillTangents(std::vector<Keyframe>& keys, size_t i, TangentMode mode) {
  Keyframe& k = keys[i];
  const Keyframe* before = i > 0 ? &keys[i - 1] : nullptr;
  const Keyframe* after = i + 1 < keys.size() ? &keys[i + 1] : nullptr;
  if (mode == TangentMode::Linear) {
    k.mInTangent = before ? slope(*before, k) : 0;
    k.mOutTangent = after ? slope(k, *after) : 0;
  } else {
    // For the keys (0, 0), (1, 3), (2, 4) the middle one gets (4 - 0) / (2 - 0) = 2 on both sides,
    // whatever its own value.
    k.mInTangent = k.mOutTangent = before && after ? slope(*before, *after) : 0;
  }
}

void readTangentMode(const nlohmann::json& value, TangentMode& out) {
  static constexpr std::array<std::string_view, 2> kNames = {"Smooth", "Linear"};
  readEnumByName(value, out, kNames);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : mKeys(std::move(keys)) {
  sortByTime(mKeys);
}

AnimationCurve AnimationCurve::fromPoints(const std::vector<Vector2>& points, TangentMode mode) {
  std::vector<Keyframe> keys;
  for (const Vector2& p : points) keys.push_back({p.x, p.y, 0, 0});
  sortByTime(keys);
  for (size_t i = 0; i < keys.size(); ++i) fillTangents(keys, i, mode);
  return AnimationCurve(std::move(keys));
}

float AnimationCurve::evaluate(float time) const {
  if (mKeys.empty()) return 0;
  if (!(time > mKeys.front().mTime)) return mKeys.front().mValue;  // also for NaN
  if (time >= mKeys.back().mTime) return mKeys.back().mValue;
  // The two returns above leave a time after the first key and before the last, so there is a key
  // on either side. The one found is strictly later than the time and the one before it is not, so
  // dt is above 0 even where keys share a time.
  const auto next = std::upper_bound(mKeys.begin(), mKeys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.mTime; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float dt = b.mTime - a.mTime;
  const float s = (time - a.mTime) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Tangents are per second while s runs from 0 to 1, hence the factor dt. With flat keys (0, 0)
  // and (2, 4), time 1 gives s = 0.5, both values weigh 0.5 and the result is 2.
  return (2 * s3 - 3 * s2 + 1) * a.mValue + (s3 - 2 * s2 + s) * dt * a.mOutTangent +
         (-2 * s3 + 3 * s2) * b.mValue + (s3 - s2) * dt * b.mInTangent;
}

void readField(const nlohmann::json& value, AnimationCurve& out, const FieldContext&) {
  if (!value.is_object() || !value.contains("keys") || !value["keys"].is_array())
    throw FieldError("expected {\"keys\": [[time, value], ...]}");
  TangentMode mode = TangentMode::Smooth;
  for (const auto& [key, v] : value.items()) {
    if (key == "tangents")
      readTangentMode(v, mode);
    else if (key != "keys")
      throw FieldError("unknown key \"" + key + "\" in a curve");
  }
  struct Given {
    Keyframe mKey;
    bool mHasTangents = false;
  };
  std::vector<Given> given;
  const auto& list = value["keys"];
  for (size_t i = 0; i < list.size(); ++i) {
    std::vector<float> n;
    try {
      n = detail::numbers(list[i], 2, 4, "[time, value] or [time, value, in, out]");
    } catch (const FieldError& e) {
      throw FieldError(fmt::format("key {}: {}", i, e.what()));
    }
    // Three numbers lie within the range of 2 to 4 asked for above but would give an in tangent
    // without an out tangent. A NaN time would also break the ordering the sort needs.
    if (n.size() == 3 || std::any_of(n.begin(), n.end(), [](float x) { return !std::isfinite(x); }))
      throw FieldError(fmt::format(
          "key {}: expected [time, value] or [time, value, in, out] of finite numbers", i));
    const bool hasTangents = n.size() == 4;
    given.push_back({{n[0], n[1], hasTangents ? n[2] : 0, hasTangents ? n[3] : 0}, hasTangents});
  }
  // The flags are sorted together with their keys, so that given[i] still describes keys[i] below.
  std::stable_sort(given.begin(), given.end(),
                   [](const Given& a, const Given& b) { return a.mKey.mTime < b.mKey.mTime; });
  std::vector<Keyframe> keys;
  for (const Given& g : given) keys.push_back(g.mKey);
  for (size_t i = 0; i < keys.size(); ++i)
    if (!given[i].mHasTangents) fillTangents(keys, i, mode);
  // Assigned last, so a curve that fails to read leaves the old one untouched.
  out = AnimationCurve(std::move(keys));
}

}  // namespace tl::engine
