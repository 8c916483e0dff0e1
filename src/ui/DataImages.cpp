/*
 * Turns game data into sprite paths and hands them to image elements. Apart from SetIconImage, the
 * setters build a path relative to the texture directory and let DrawImg add the prefix.
 * CurrencyMark touches no image and only returns a colour.
 */
#include "ui/DataImages.h"

#include <string>

#include <fmt/format.h>

#include "data/AchievementData.h"
#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/HeroData.h"
#include "data/RowCells.h"
#include "tables/ConstPath.h"

namespace tl {

void DataImages::DrawImg(engine::Image& image, std::string_view pathName) {
  image.setSprite(std::string(ConstPath::Texture::DIR) + std::string(pathName));
}

void DataImages::SetIconImage(const Goods& goods, engine::Image& image) {
  // ICon is a full prefix of its own, so DrawImg, which would put DIR in front, is not used.
  image.setSprite(std::string(ConstPath::Texture::ICon) + goods.getIcon());
}

void DataImages::SetBgImage(const Goods& goods, engine::Image& image) {
  DrawImg(image, goods.GetItemBGPath());
}

void DataImages::SetIconImg(const HeroData& hero, engine::Image& icon) {
  DrawImg(icon, "UI/ChooseWorldUI/" + rowcells::stringOr(hero.GetExcelData(), "icon"));
}

void DataImages::SetBGItemm(const AchievementData& data, engine::Image& itemBG,
                            engine::Image& itemTypeTxt) {
  const int32_t category = data.typeInt();
  // Outside the range both images keep the sprites they had; category 2 gives Bg_2 and typeTxt_2.
  if (category < 1 || category > 3) return;
  DrawImg(itemBG, fmt::format("UI/AchievementUI/Bg_{}", category));
  DrawImg(itemTypeTxt, fmt::format("UI/AchievementUI/typeTxt_{}", category));
}

engine::Color DataImages::CurrencyMark(int32_t id) {
  switch (id) {
    case 1000001:
      return {0.812f, 0.769f, 0.682f, 1};  // white gems
    case 1000002:
      return {0.373f, 0.710f, 0.541f, 1};  // green
    case 1000003:
      return {0.290f, 0.639f, 0.875f, 1};  // blue
    case 1000004:
      return {0.627f, 0.486f, 0.784f, 1};  // purple
    case 1000005:
      return {0.910f, 0.800f, 0.416f, 1};  // yellow
    default:
      return {0.788f, 0.635f, 0.153f, 1};  // gold, the reward colour
  }
}

void DataImages::SetExParamI(engine::Image& image, int32_t id) {
  // An id without a definition leaves the image's current sprite in place.
  if (const CustomParam* param = GlobalData::Ins().GetGlobalCustomParam(id)) {
    DrawImg(image, "Goods/" + rowcells::stringOr(param->mData, "icon"));
  }
}

}  // namespace tl
