// Text helpers of the story player: rewards shown without their rich-text colours, the hero's
// run attributes (1007–1014) compared before and after a step of the story, and the hero's status
// (attributes, backpack, buffs and the marks a world shows to its authors).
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

// What the hero holds in the run: the run goods (the backpack, and apart from it the goods whose
// row has the int column "authorShow" = 1: counters and marks shown to authors only) and the
// buffs with their rounds left.
class StatusSnapshot {
 public:
  // The int column of a goods row that lists it among the marks.
  static constexpr std::string_view AuthorShow = "authorShow";

  struct Item {
    int32_t mID = 0;
    std::string mName;
    int32_t mCount = 0;  // goods: the count; buffs: the rounds left (negative: without end)
    bool operator==(const Item&) const = default;
  };

  StatusSnapshot() = default;
  explicit StatusSnapshot(HeroData& hero);

  bool operator==(const StatusSnapshot& other) const;
  // The status lines, each indented and ending in a line break: 〔状态〕 and the attributes,
  // then 〔背包〕, 〔暗记〕 and 〔增益〕 when they hold anything.
  std::string Lines() const;
  // The buffs held before and no longer now, by name, in the order they were held.
  std::vector<std::string> EndedSince(const StatusSnapshot& before) const;

  AttributeSnapshot mAttributes;
  std::vector<Item> mBackpack;  // count above 0
  std::vector<Item> mMarks;     // any count
  std::vector<Item> mBuffs;
};

}  // namespace tl
