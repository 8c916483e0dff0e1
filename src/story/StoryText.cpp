#include "story/StoryText.h"

#include <array>

#include <fmt/format.h>

#include "data/GlobalData.h"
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
        tag = tag.substr(0, tag.find('='));
        bool known = false;
        for (std::string_view k : kTags) known = known || tag == k;
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    out += text[i++];
  }
  return out;
}

AttributeSnapshot::AttributeSnapshot(HeroData& hero) {
  for (int32_t id = FirstID; id <= LastID; ++id) {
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
    int32_t old = 0;
    for (const auto& [oldID, oldValue] : before.mValues)
      if (oldID == id) old = oldValue;
    if (value == old) continue;
    const CustomParam* param = GlobalData::Ins().GetHeroCustomParam(id);
    const std::string name =
        param && !param->mNickname.empty() ? param->mNickname : std::to_string(id);
    const int64_t delta = static_cast<int64_t>(value) - old;
    if (!text.empty()) text += "，";
    text += fmt::format("{} {}{}", nickname(id), delta > 0 ? "+" : "", delta);
  }
  return text;
}

}  // namespace tl
