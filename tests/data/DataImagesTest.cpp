/*
 * Checks that DataImages builds sprite paths from the data's own fields and puts them on engine
 * images. Where the data has no picture to name, the image must keep the sprite it had, so two
 * tests reuse an image that was already set.
 */
#include "ui/DataImages.h"

#include <gtest/gtest.h>

#include "data/AchievementManager.h"
#include "data/GlobalData.h"
#include "data/GoodsSystem.h"
#include "engine/Engine.h"
#include "engine/TestDriver.h"
#include "pack/PackFixture.h"

namespace tl {
namespace {

class DataImagesTest : public testing::PackFixture {
 protected:
  // Makes a new node per call in the scene of mDriver, so the returned image must not outlive the
  // fixture.
  engine::Image& image(const char* name) {
    return mDriver.engine().scene().createNode(name).addComponent<engine::Image>();
  }
  engine::TestDriver mDriver{TL_PACK_RESOURCES};
};

TEST_F(DataImagesTest, PicturesAreNamedByTheirData) {
  const Goods& shop = *global().GetGoodsSys().getStdGoodsByID(514);  // icon "pack", bgicon "7"
  engine::Image& icon = image("Icon");
  engine::Image& bg = image("Bg");
  DataImages::SetIconImage(shop, icon);
  DataImages::SetBgImage(shop, bg);
  EXPECT_EQ(icon.sprite(), "Textures/Goods/pack");
  EXPECT_EQ(bg.sprite(), "Textures/Goods/bg/7");

  engine::Image& hero = image("Hero");
  DataImages::SetIconImg(*global().GetHero(1), hero);
  EXPECT_EQ(hero.sprite(), "Textures/UI/ChooseWorldUI/hero1");

  engine::Image& gem = image("Gem");
  DataImages::SetExParamI(gem, 1000001);
  EXPECT_EQ(gem.sprite(), "Textures/Goods/gem1");
  DataImages::SetExParamI(gem, 1014);  // a hero parameter: no global icon
  // Still the sprite of the previous call: an id without a global icon leaves the image untouched
  // instead of clearing it.
  EXPECT_EQ(gem.sprite(), "Textures/Goods/gem1");

  engine::Image& itemBG = image("ItemBG");
  engine::Image& typeTxt = image("TypeTxt");
  DataImages::SetBGItemm(*global().GetAchMgr().GetAchievement(5), itemBG, typeTxt);  // category 3
  EXPECT_EQ(itemBG.sprite(), "Textures/UI/AchievementUI/Bg_3");
  EXPECT_EQ(typeTxt.sprite(), "Textures/UI/AchievementUI/typeTxt_3");
  // A default AchievementData stands for one whose row is missing; both images were set just
  // above, so a changed path would show.
  DataImages::SetBGItemm(AchievementData(), itemBG, typeTxt);  // no row: no category
  EXPECT_EQ(itemBG.sprite(), "Textures/UI/AchievementUI/Bg_3");
}

}  // namespace
}  // namespace tl
