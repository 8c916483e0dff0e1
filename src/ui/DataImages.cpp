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
  if (category < 1 || category > 3) return;
  DrawImg(itemBG, fmt::format("UI/AchievementUI/Bg_{}", category));
  DrawImg(itemTypeTxt, fmt::format("UI/AchievementUI/typeTxt_{}", category));
}

void DataImages::SetExParamI(engine::Image& image, int32_t id) {
  if (const CustomParam* param = GlobalData::Ins().GetGlobalCustomParam(id)) {
    DrawImg(image, "Goods/" + rowcells::stringOr(param->mData, "icon"));
  }
}

}  // namespace tl
