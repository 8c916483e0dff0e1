/*
 * Turns the hero's run state into the text a story run prints, and strips known rich-text tags
 * from strings. A snapshot copies values out of HeroData when it is built, so two taken around a
 * step can be compared after the hero has moved on. The later snapshot is the one asked, with the
 * earlier one passed in as before. Names of attributes are looked up only when text is made, so
 * the global parameter table must be loaded by then.
 */
#include "story/StoryText.h"

#include <array>

#include <fmt/format.h>

#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/HeroData.h"
#include "tables/CustomParam.h"

namespace tl {

std::string StripRichText(std::string_view text) {
  static constexpr std::array<std::string_view, 4> kTags = {"color", "b", "i", "size"};
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
        // Without "=", find gives npos and the whole tag stays; "color=red" is cut to "color".
        tag = tag.substr(0, tag.find('='));
        bool known = false;
        for (std::string_view k : kTags) known = known || tag == k;
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    // An unknown tag loses nothing: only its "<" is copied and the scan resumes right behind it,
    // so a real tag further on is still found. "1 <2 <b>x</b>" first reads "2 <b" as a tag, keeps
    // the "<", then drops both b tags and gives "1 <2 x".
    out += text[i++];
  }
  return out;
}

AttributeSnapshot::AttributeSnapshot(HeroData& hero) {
  for (int32_t id = FirstID; id <= LastID; ++id) {
    // The value in mParamIDic wins over the saved one; an id in neither is left out rather than
    // stored as 0.
    if (const auto it = hero.mParamIDic.find(id); it != hero.mParamIDic.end())
      mValues.emplace_back(id, it->second);
    else if (const auto saved = hero.mSaveParamIDic.find(id); saved != hero.mSaveParamIDic.end())
      mValues.emplace_back(id, saved->second);
  }
}

namespace {

std::string nickname(int32_t id) {
  const CustomParam* param = GlobalData::Ins().GetHeroCustomParam(id);
  return param && !param->mNickname.empty() ? param->mNickname : std::to_string(id);
}

}  // namespace

std::string AttributeSnapshot::Values() const {
  std::string text;
  for (const auto& [id, value] : mValues)
    text += fmt::format("{}{} {}", text.empty() ? "" : "，", nickname(id), value);
  return text;
}

std::string AttributeSnapshot::ChangesSince(const AttributeSnapshot& before) const {
  std::string text;
  for (const auto& [id, value] : mValues) {
    // An attribute missing from the earlier snapshot counts as 0, so a first value of 5 reads
    // "+5".
    int32_t old = 0;
    for (const auto& [oldID, oldValue] : before.mValues)
      if (oldID == id) old = oldValue;
    if (value == old) continue;
    const CustomParam* param = GlobalData::Ins().GetHeroCustomParam(id);
    const std::string name =
        param && !param->mNickname.empty() ? param->mNickname : std::to_string(id);
    // Widened before subtracting, since the difference of two int32_t values may not fit in one.
    const int64_t delta = static_cast<int64_t>(value) - old;
    if (!text.empty()) text += "，";
    text += fmt::format("{} {}{}", nickname(id), delta > 0 ? "+" : "", delta);
  }
  return text;
}

StatusSnapshot::StatusSnapshot(HeroData& hero) : mAttributes(hero) {
  for (const std::shared_ptr<Goods>& goods : hero.GetGoodsList()) {
    if (!goods) continue;
    Item item{goods->mID, goods->getName(), goods->getNum()};
    // Marks are kept even at count 0, while other goods need a count above 0.
    if (goods->GetRowInt(AuthorShow, 0) == 1)
      mMarks.push_back(std::move(item));
    else if (item.mCount > 0)
      mBackpack.push_back(std::move(item));
  }
  for (const std::shared_ptr<Goods>& buff : hero.GetBufList())
    if (buff) mBuffs.push_back({buff->mID, buff->getName(), buff->mRestRoundNum});
}

bool StatusSnapshot::operator==(const StatusSnapshot& other) const {
  // Order, names and counts all matter, so a buff with one round less already makes the snapshots
  // differ.
  return mAttributes.mValues == other.mAttributes.mValues && mBackpack == other.mBackpack &&
         mMarks == other.mMarks && mBuffs == other.mBuffs;
}

namespace {

std::string goodsList(const std::vector<StatusSnapshot::Item>& items) {
  std::string text;
  for (const StatusSnapshot::Item& item : items)
    text += fmt::format("{}{} ×{}", text.empty() ? "" : "，", item.mName, item.mCount);
  return text;
}

}  // namespace

std::string StatusSnapshot::Lines() const {
  std::string text = "  〔状态〕" + mAttributes.Values() + "\n";
  if (!mBackpack.empty()) text += "  〔背包〕" + goodsList(mBackpack) + "\n";
  if (!mMarks.empty()) text += "  〔暗记〕" + goodsList(mMarks) + "\n";
  if (!mBuffs.empty()) {
    std::string buffs;
    for (const Item& buff : mBuffs)
      buffs += fmt::format(
          "{}{}（{}）", buffs.empty() ? "" : "，", buff.mName,
          buff.mCount < 0 ? std::string("永久") : fmt::format("剩 {} 回合", buff.mCount));
    text += "  〔增益〕" + buffs + "\n";
  }
  return text;
}

std::vector<std::string> StatusSnapshot::EndedSince(const StatusSnapshot& before) const {
  std::vector<std::string> ended;
  for (const Item& old : before.mBuffs) {
    bool held = false;
    // Matched by id alone: a buff whose rounds changed still counts as held.
    for (const Item& buff : mBuffs) held = held || buff.mID == old.mID;
    if (!held) ended.push_back(old.mName);
  }
  return ended;
}

}  // namespace tl
