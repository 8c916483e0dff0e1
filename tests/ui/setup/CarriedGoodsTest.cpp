// Goods taken into a run through the attribute screen's slots and the goods chooser, as a player
// picks them: a slot only reserves a unit, so the account keeps every unit until the run starts
// and takes them — leaving the screen gives nothing back, and a save written while goods sit in
// the slots (the game killed right after it) still holds each of them once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "engine/Input.h"
#include "ui/setup/ChooseGoodsUI.h"
#include "ui/setup/SetupTestSupport.h"

namespace tl {
namespace {

using testing::kAttributes;
using testing::kGoodsChooser;
using testing::kUseItem;
using testing::SetupGame;

constexpr int32_t kCarriedGoods = 502;  // the pack's only goods that can be taken into a world

const std::string kEntries = kGoodsChooser + "BackPack/View/Content/";

// Slot s (0–3) as the screen names it.
std::string slot(int s) {
  return kAttributes + (s == 0 ? std::string("Goods") : "Goods" + std::to_string(s)) + "/";
}

// Opens slot s's chooser and takes the goods of entry `entry` ("Iteam", "Iteam1", …).
void pick(SetupGame& g, int s, const std::string& entry) {
  g.click(slot(s) + "Button");
  g.click(kEntries + entry + "/Button");
  ASSERT_TRUE(g.open(UINames::UseItem_UI));
  EXPECT_EQ(g.text(kUseItem + "Btn_Use/Label"), "带上");
  g.click(kUseItem + "Btn_Use");
  g.game().step();
}

TEST(CarriedGoods, ASlotReservesAUnitAndLeavingTheScreenGivesNothingBack) {
  SetupGame g;
  g.data().GetGoodsSys().GetSaveGoods(kCarriedGoods)->addNum(2);
  g.enter(1000);
  EXPECT_EQ(g.text(slot(1) + "Text"), "空");

  g.click(slot(1) + "Button");
  EXPECT_EQ(g.text(kGoodsChooser + "BackGround/Title/Text"), "背包");
  EXPECT_EQ(g.text(kEntries + "Iteam/Name/Text"), "绿宝石");
  EXPECT_EQ(g.text(kEntries + "Iteam/Num/Text"), "2");
  g.click(kEntries + "Iteam/Button");
  EXPECT_EQ(g.text(kUseItem + "Name"), "绿宝石");
  EXPECT_EQ(g.text(kUseItem + "Quality"), "稀有");
  EXPECT_EQ(g.text(kUseItem + "ScrollView/View/Content/BonusText"), "任务道具，某些情况下可使用");
  g.click(kUseItem + "Btn_Use");
  g.game().step();
  EXPECT_FALSE(g.open(UINames::UseItem_UI));
  EXPECT_FALSE(g.open(UINames::ChooseGoods_UI));
  EXPECT_EQ(g.text(slot(1) + "Text"), "绿宝石");
  EXPECT_EQ(g.owned(kCarriedGoods), 2) << "reserved, not taken";

  g.click(slot(0) + "Button");
  EXPECT_EQ(g.text(kEntries + "Iteam/Num/Text"), "1") << "one unit is free";
  g.click(kEntries + "Iteam/Button");
  g.click(kUseItem + "Btn_Use");
  g.game().step();
  EXPECT_EQ(g.text(slot(0) + "Text"), "绿宝石");

  g.click(slot(2) + "Button");
  EXPECT_TRUE(g.shown(kGoodsChooser + "NullIteam")) << "every unit is in a slot";
  EXPECT_FALSE(g.shown(kEntries + "Iteam"));
  g.click(kGoodsChooser + "Btn_Back");
  g.game().step();
  EXPECT_FALSE(g.open(UINames::ChooseGoods_UI));

  g.click(kAttributes + "Btn_Back");
  g.game().step();
  EXPECT_EQ(g.owned(kCarriedGoods), 2);
}

// The shipped goods 101 and 102 can both be taken into a world.
TEST(CarriedGoods, AGoodsReplacedInASlotIsFreeAgainAndTheListPutsTheHigherQualityFirst) {
  SetupGame g(testing::shippedResources());
  GoodsSystem& goods = g.data().GetGoodsSys();
  goods.GetSaveGoods(101)->addNum(1);
  goods.GetSaveGoods(102)->addNum(1);
  g.enter(1000);

  g.click(slot(1) + "Button");
  EXPECT_EQ(g.text(kEntries + "Iteam/Name/Text"), "壮骨药酒");
  EXPECT_EQ(g.text(kEntries + "Iteam1/Name/Text"), "行军干粮");
  g.click(kEntries + "Iteam1/Button");
  g.click(kUseItem + "Btn_Use");
  g.game().step();
  EXPECT_EQ(g.text(slot(1) + "Text"), "行军干粮");

  pick(g, 1, "Iteam");
  EXPECT_EQ(g.text(slot(1) + "Text"), "壮骨药酒");
  g.click(slot(0) + "Button");
  EXPECT_EQ(g.text(kEntries + "Iteam/Name/Text"), "行军干粮") << "its unit came back";
  EXPECT_FALSE(g.shown(kEntries + "Iteam1")) << "the replacing goods' only unit is reserved";
  EXPECT_EQ(goods.GetSaveGoods(101)->getNum(), 1);
  EXPECT_EQ(goods.GetSaveGoods(102)->getNum(), 1);
}

TEST(CarriedGoods, StartMovesTheSlottedUnitsFromTheAccountIntoTheRun) {
  SetupGame g;
  g.data().GetGoodsSys().GetSaveGoods(kCarriedGoods)->addNum(2);
  g.enter(1000);
  pick(g, 0, "Iteam");
  pick(g, 3, "Iteam");
  g.click(kAttributes + "Btn_Start");
  g.game().step();
  EXPECT_EQ(g.owned(kCarriedGoods), 0);
  const Goods* carried = g.data().GetHero(1)->GetGoods(kCarriedGoods);
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(carried->getNum(), 2);
  EXPECT_EQ(g.text(slot(0) + "Text"), "空") << "the units are the run's now";
}

// Escape saves the game; a fresh start from that save (the game killed after it) counts the
// goods: every unit once while they sit in the slots, none once the run took them.
TEST(CarriedGoods, ASaveWrittenWhileGoodsSitInTheSlotsHoldsEveryUnitOnce) {
  testing::SavedGame slotted, started;
  {
    SetupGame g;
    g.data().GetGoodsSys().GetSaveGoods(kCarriedGoods)->addNum(2);
    g.enter(1000);
    pick(g, 0, "Iteam");
    pick(g, 1, "Iteam");
    g.game().pressKey(engine::Key::Escape);
    slotted = testing::SavedGame::of(g.game());
    g.click(kAttributes + "Btn_Start");
    g.game().step();
    g.game().clock().advanceMs(5000);
    g.game().pressKey(engine::Key::Escape);
    started = testing::SavedGame::of(g.game());
  }
  ASSERT_FALSE(slotted.mBytes.empty());
  ASSERT_NE(slotted.mBytes, started.mBytes);
  {
    SetupGame again(TL_PACK_RESOURCES, &slotted);
    EXPECT_EQ(again.owned(kCarriedGoods), 2);
  }
  {
    SetupGame again(TL_PACK_RESOURCES, &started);
    EXPECT_EQ(again.owned(kCarriedGoods), 0);
    EXPECT_EQ(again.data().GetTotalWorlds().at(1000).mLoopCount, 1);
  }
}

// The strengthen list (the team screen's, once it exists) uses a goods on the current hero.
TEST(CarriedGoods, TheStrengthenListUsesAGoodsOnTheHeroAndListsWhatIsLeft) {
  constexpr int32_t kPotion = 510;  // used on a hero ("into" 2)
  SetupGame g;
  g.data().GetGoodsSys().GetSaveGoods(kPotion)->addNum(1);
  g.openChooser();
  auto* chooser = dynamic_cast<ChooseGoodsUI*>(
      BaseUIMgr::Ins()->addWindowToMiddleLayer(UINames::ChooseGoods_UI, -1));
  ASSERT_NE(chooser, nullptr);
  chooser->SetList(ChooseGoodsUI::StrengthenKind);
  g.game().step();
  EXPECT_EQ(g.text(kGoodsChooser + "BackGround/Title/Text"), "强化");
  EXPECT_EQ(g.text(kEntries + "Iteam/Name/Text"), "短效药");
  g.click(kEntries + "Iteam/Button");
  EXPECT_EQ(g.text(kUseItem + "Btn_Use/Label"), "使用");
  g.click(kUseItem + "Btn_Use");
  g.game().step();
  EXPECT_EQ(g.owned(kPotion), 0);
  EXPECT_EQ(g.data().mNpcUesGoods, 1);
  EXPECT_TRUE(g.open(UINames::ChooseGoods_UI));
  EXPECT_TRUE(g.shown(kGoodsChooser + "NullIteam"));
}

}  // namespace
}  // namespace tl
