/*
 * Draws set-up pictures through DataImages and then enables each image only if it ended up with a
 * sprite.
 */
#include "ui/setup/SetupPictures.h"

#include "data/Goods.h"
#include "data/HeroData.h"
#include "engine/ui/Image.h"
#include "ui/DataImages.h"

namespace tl {

namespace {

void hideWithoutSprite(engine::Image& image) {
  // Sets the state both ways, so an image hidden earlier, such as that of an emptied goods slot,
  // comes back once it has a sprite.
  image.setEnabled(image.spriteInfo().has_value());
}

}  // namespace

void ShowPicture(engine::Image& image, std::string_view pathName) {
  DataImages::DrawImg(image, pathName);
  hideWithoutSprite(image);
}

void ShowHeroPicture(const HeroData& hero, engine::Image& image) {
  DataImages::SetIconImg(hero, image);
  hideWithoutSprite(image);
}

void ShowGoodsPictures(const Goods& goods, engine::Image* background, engine::Image* icon) {
  if (background) {
    DataImages::SetBgImage(goods, *background);
    hideWithoutSprite(*background);
  }
  if (icon) {
    DataImages::SetIconImage(goods, *icon);
    hideWithoutSprite(*icon);
  }
}

}  // namespace tl
