// DataImages: the pictures of game data drawn into image elements — goods icons and quality
// backgrounds, hero portraits, achievement categories and global parameter icons. The data
// classes name their pictures; drawing them belongs here, beside the user interface.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Color.h"
#include "engine/ui/Image.h"

namespace tl {

class AchievementData;
class Goods;
class HeroData;

class DataImages {
 public:
  DataImages() = delete;

  // The sprite "Textures/" + pathName.
  static void DrawImg(engine::Image& image, std::string_view pathName);
  // The goods icon, "Textures/Goods/" + its "icon".
  static void SetIconImage(const Goods& goods, engine::Image& image);
  // The goods quality background (Goods::GetItemBGPath).
  static void SetBgImage(const Goods& goods, engine::Image& image);
  // The hero portrait, "UI/ChooseWorldUI/" + the hero row's "icon".
  static void SetIconImg(const HeroData& hero, engine::Image& icon);
  // The achievement's category background and label ("UI/AchievementUI/Bg_<n>" and
  // "UI/AchievementUI/typeTxt_<n>"); nothing for a category outside 1..3.
  static void SetBGItemm(const AchievementData& data, engine::Image& itemBG,
                         engine::Image& itemTypeTxt);
  // The icon of global parameter id, "Goods/" + the "icon" of its "CustomParam_Global" row;
  // nothing for an id without a global definition.
  static void SetExParamI(engine::Image& image, int32_t id);
  // The style sheet's mark of a currency the content has no picture for, as drawn on parchment:
  // the white (a shade darker, to show on parchment), green, blue, purple and yellow gems in
  // their colours, gold and any other parameter in the reward gold.
  static engine::Color CurrencyMark(int32_t id);
};

}  // namespace tl
