// Text helpers of the story player: rewards shown without their rich-text colours, and the
// hero's run attributes (1007–1014) compared before and after a step of the story.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/HeroData.h"

namespace tl {

class HeroData;

// The text without <color=…>, </color>, <b>, </b>, <i>, </i>, <size=…> and </size> tags.
std::string StripRichText(std::string_view text);

// The values of the run attributes the hero has, in id order.
class AttributeSnapshot {
 public:
  static constexpr int32_t FirstID = HeroData::RunBodyID;
  static constexpr int32_t LastID = HeroData::SurvivalID;

  AttributeSnapshot() = default;
  explicit AttributeSnapshot(HeroData& hero);

  // "体质 +2，生命 -3" for the attributes that changed since before (nicknames from the hero
  // parameter page); empty when nothing changed.
  std::string ChangesSince(const AttributeSnapshot& before) const;
  // "体质 12，智力 8，…" for every attribute.
  std::string Values() const;

  std::vector<std::pair<int32_t, int32_t>> mValues;  // id → value
};

}  // namespace tl
