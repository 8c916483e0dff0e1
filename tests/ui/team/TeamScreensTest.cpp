// The team screens as a player uses them from the main menu: the hero list with each hero's base
// attributes, a hero bought with gold (and refused without enough), one bought with gold and gems,
// one unlocked by adverts over several visits and a restart, the gene locks unlocked in chain
// order, strengthening a hero with goods down to the last unit, and the list in selection mode
// opened from the world chooser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GlobalData.h"
#include "data/Goods.h"
#include "data/GoodsSystem.h"
#include "data/HeroData.h"
#include "engine/ui/Text.h"
#include "services/TestAdverts.h"
#include "ui/menu/MoneyList.h"
#include "ui/team/TeamTestSupport.h"

namespace tl {
namespace {

using testing::gene;
using testing::hero;
using testing::kChooser;
using testing::kGenes;
using testing::kGeneUnlock;
using testing::kGoodsChooser;
using testing::kHeroUnlock;
using testing::kTeam;
using testing::kTop;
using testing::kUseItem;
using testing::SetupGame;

// Ids of counters in the global data, written through testing::setGlobal and read back with
// GetExParamI. Hero attributes use small ids from 1000 on and are read from a HeroData instead.
constexpr int32_t kGold = 1000000, kGreenGem = 1000002;

// The shipped heroes: 1 沈砚 (available), 2 陆铁柱 (2000 gold), 3 苏晚晴 (3000 gold and 3 green
// gems, or 3 adverts), 4 何不语 (5 adverts only).
TEST(TeamScreens, EachHeroShowsItsBaseAttributesAndALockedOneOnlyItsUnlock) {
  auto s = testing::atMenu();
  HeroData& first = *s->data().GetHero(1);
  // Gives ids 1000 to 1003 the values 11, 22, 33 and 44. They all differ, so a label bound to the
  // wrong attribute fails the test.
  for (int32_t i = 0; i < 4; ++i) first.SetExParamI(1000 + i, 11 * (i + 1), SetValueTypeEnum::Set);
  testing::openTeam(*s);
  ASSERT_TRUE(s->open(UINames::Team_UI));
  EXPECT_EQ(s->logged("打点事件名称：打开轮回小队"), 1);

  struct Case {
    const char* text;
    const char* shownForHero1;  // Body 1000, IQ 1001, Charm 1002, Luck 1003
  };
  const std::vector<Case> cases = {
      {"Body/Text", "11"}, {"IQ/Text", "22"}, {"Charm/Text", "33"}, {"Luck/Text", "44"}};
  // The same label is read on an unlocked and on a locked hero: hero 1 shows the number just set,
  // hero 2 shows question marks until it is unlocked.
  for (const Case& c : cases) {
    EXPECT_EQ(s->text(hero(1, c.text)), c.shownForHero1) << c.text;
    EXPECT_EQ(s->text(hero(2, c.text)), "???") << c.text;
  }
  EXPECT_EQ(s->text(hero(1, "Name")), "沈砚");
  EXPECT_EQ(s->text(hero(4, "Name")), "何不语");
  // BtnSelNpc is hidden on both heroes because the list was opened from the main menu. The last
  // test opens it from the world chooser, where that button replaces Up and Lock.
  const std::vector<std::pair<std::string, bool>> buttons = {
      {hero(1, "Up"), true},         {hero(1, "Lock"), true},       {hero(1, "UnLock"), false},
      {hero(1, "BtnSelNpc"), false}, {hero(2, "Up"), false},        {hero(2, "Lock"), false},
      {hero(2, "UnLock"), true},     {hero(2, "BtnSelNpc"), false},
  };
  for (const auto& [path, shown] : buttons) EXPECT_EQ(s->shown(path), shown) << path;
  EXPECT_FALSE(s->shown(kTeam + "Scroll View/Viewport/Content/NpcItem")) << "the template";

  s->click(kTeam + "Btn_Back");
  s->game().step();
  EXPECT_FALSE(s->open(UINames::Team_UI));
}

// One unlock window serves both attempts: 1500 gold is short of the price of 2000, then 2500
// covers it without the window being reopened.
TEST(TeamScreens, AHeroBoughtWithGoldIsRefusedWithTooLittleAndUnlockedWithEnough) {
  auto s = testing::atMenu();
  testing::setGlobal(kGold, 1500);
  testing::openTeam(*s);
  s->click(hero(2, "UnLock"));
  s->game().step();
  ASSERT_TRUE(s->open(UINames::NpcUnLock_UI));
  EXPECT_EQ(s->text(kHeroUnlock + "Level"), "陆铁柱");
  EXPECT_TRUE(s->text(kHeroUnlock + "DNAInfo").starts_with("铁匠家的二小子"));
  EXPECT_TRUE(s->shown(kHeroUnlock + "Btn_OK/Coin"));
  EXPECT_EQ(s->text(kHeroUnlock + "Btn_OK/Coin/Txt"), "2000");
  EXPECT_FALSE(s->shown(kHeroUnlock + "Btn_OK/Curr"));
  EXPECT_FALSE(s->shown(kHeroUnlock + "Btn_AD")) << "no advert unlock for this hero";

  // The refusal is checked without a step in between, so the tip has to appear within the click
  // itself. Gold, lock state and window must all stay as they were.
  s->click(kHeroUnlock + "Btn_OK");
  EXPECT_EQ(s->tips(), std::vector<std::string>{"货币不足"});
  EXPECT_EQ(s->data().GetExParamI(kGold), 1500) << "nothing paid";
  EXPECT_FALSE(s->data().GetHero(2)->mUnLock);
  EXPECT_TRUE(s->open(UINames::NpcUnLock_UI));

  testing::setGlobal(kGold, 2500);
  // Listening starts only after the refused attempt, so the count of 1 further down belongs to the
  // purchase alone.
  testing::BroadcastCount unlocked(BroadcastEnum::NpcUnLockEvent);
  s->game().advance(2);
  s->click(kHeroUnlock + "Btn_OK");
  s->game().step();
  EXPECT_FALSE(s->open(UINames::NpcUnLock_UI));
  // 2000 paid; the achievement of the first hero unlocked ("知人善任") pays 500 back.
  EXPECT_EQ(s->data().GetExParamI(kGold), 2500 - 2000 + 500);
  EXPECT_TRUE(s->data().GetHero(2)->mUnLock);
  // One unlock is counted after two clicks on Btn_OK, so the refused click must not have raised
  // the counter.
  EXPECT_EQ(s->data().mNpcUnLockNum, 1);
  EXPECT_EQ(unlocked.count(), 1);
  EXPECT_EQ(s->logged("打点事件名称：金币解锁赵莹空"), 1);
  // The list behind is refreshed: the hero shows its attributes and its team buttons.
  EXPECT_EQ(s->text(hero(2, "Body/Text")), "8");
  EXPECT_TRUE(s->shown(hero(2, "Up")));
  EXPECT_FALSE(s->shown(hero(2, "UnLock")));
  // The first hero unlocked completes an achievement, announced on top.
  EXPECT_TRUE(s->open(UINames::AchieveUnlock_UI));
}

// Starts with enough of one currency and too little of the other. A purchase that took the gold
// before checking the gems would show up as less than 5000 gold after the refusal.
TEST(TeamScreens, APriceOfGoldAndGemsShowsBothCostsAndTakesBoth) {
  auto s = testing::atMenu();
  testing::setGlobal(kGold, 5000);
  testing::setGlobal(kGreenGem, 1);
  testing::openTeam(*s);
  s->click(hero(3, "UnLock"));
  s->game().step();
  EXPECT_EQ(s->text(kHeroUnlock + "Btn_OK/Coin/Txt"), "3000");
  EXPECT_TRUE(s->shown(kHeroUnlock + "Btn_OK/Curr"));
  EXPECT_EQ(s->text(kHeroUnlock + "Btn_OK/Curr/Txt"), "3");
  EXPECT_EQ(s->text(kHeroUnlock + "Btn_AD/Txt"), "广告解锁0/3");

  s->click(kHeroUnlock + "Btn_OK");
  EXPECT_EQ(s->tips(), std::vector<std::string>{"货币不足"}) << "the gold is there, the gems not";
  EXPECT_EQ(s->data().GetExParamI(kGold), 5000);
  EXPECT_EQ(s->data().GetExParamI(kGreenGem), 1);

  // One gem more than the price, so that a remainder of 1 proves a subtraction and not a reset to
  // zero.
  testing::setGlobal(kGreenGem, 4);
  s->game().advance(2);
  s->click(kHeroUnlock + "Btn_OK");
  s->game().step();
  EXPECT_TRUE(s->data().GetHero(3)->mUnLock);
  EXPECT_EQ(s->data().GetExParamI(kGold), 5000 - 3000 + 500);  // with the achievement's 500
  EXPECT_EQ(s->data().GetExParamI(kGreenGem), 4 - 3);
  EXPECT_EQ(s->logged("打点事件名称：金币解锁楚大校"), 1);
}

TEST(TeamScreens, AdvertsTowardsAHeroCountOverSeveralVisitsAndARestart) {
  // The first session runs inside a lambda, so its game is destroyed before the second one starts
  // and only the returned save links the two. The checks in it are EXPECT and not ASSERT, because
  // an ASSERT returns without a value and does not compile in a function that returns one.
  testing::SavedGame save = [] {
    auto s = testing::atMenu();
    testing::TestAdverts adverts;
    testing::openTeam(*s);
    s->click(hero(4, "UnLock"));
    s->game().step();
    EXPECT_FALSE(s->shown(kHeroUnlock + "Btn_OK")) << "no price: adverts only";
    EXPECT_EQ(s->text(kHeroUnlock + "Btn_AD/Txt"), "广告解锁0/5");
    // Each click plays one advert and the label is read without a step, so the progress has to be
    // counted and redrawn during the click.
    s->click(kHeroUnlock + "Btn_AD");
    s->click(kHeroUnlock + "Btn_AD");
    EXPECT_EQ(adverts.mPlayed, 2);
    EXPECT_EQ(s->text(kHeroUnlock + "Btn_AD/Txt"), "广告解锁2/5");
    EXPECT_EQ(s->logged("SDKManager.PlayerAdvertisement 轮回小队看广告解锁角色"), 2);
    s->click(kHeroUnlock + "Close");
    s->game().step();
    EXPECT_FALSE(s->open(UINames::NpcUnLock_UI));

    // Reopening the window must show the stored progress of 2, not a fresh 0; the next advert then
    // makes it 3.
    s->click(hero(4, "UnLock"));
    s->game().step();
    EXPECT_EQ(s->text(kHeroUnlock + "Btn_AD/Txt"), "广告解锁2/5") << "a second visit";
    s->click(kHeroUnlock + "Btn_AD");
    EXPECT_EQ(s->text(kHeroUnlock + "Btn_AD/Txt"), "广告解锁3/5");
    EXPECT_FALSE(s->data().GetHero(4)->mUnLock);
    // Quits with 3 of 5 adverts seen and the hero still locked, so the save has to carry partial
    // progress and not just the unlocked flag.
    return testing::quitGame(*s);
  }();

  auto s = testing::atMenu(&save);
  testing::TestAdverts adverts;
  testing::openTeam(*s);
  EXPECT_EQ(s->text(hero(4, "Luck/Text")), "???");
  s->click(hero(4, "UnLock"));
  s->game().step();
  EXPECT_EQ(s->text(kHeroUnlock + "Btn_AD/Txt"), "广告解锁3/5") << "after the restart";
  // The saved 3 and these 2 make 5. The last advert unlocks the hero and closes the window with no
  // further click.
  s->click(kHeroUnlock + "Btn_AD");
  s->click(kHeroUnlock + "Btn_AD");
  s->game().step();
  EXPECT_FALSE(s->open(UINames::NpcUnLock_UI));
  EXPECT_TRUE(s->data().GetHero(4)->mUnLock);
  EXPECT_EQ(s->logged("打点事件名称：视频解锁猩皇"), 1);
  EXPECT_EQ(s->text(hero(4, "Luck/Text")), "9");
}

// 沈砚's chain: 2101 (free, unlocked), 2102 (800 gold, Body +2), 2103 (2 adverts, life base +10),
// 2104 (3 blue gems, Luck +2).
TEST(TeamScreens, GeneLocksOpenInChainOrderAndRaiseTheSavedAttributes) {
  // As in the advert test, the first session lives in a lambda and hands over only its save, which
  // is loaded and compared at the end.
  testing::SavedGame save = [] {
    auto s = testing::atMenu();
    testing::TestAdverts adverts;
    // Enough for the second gene alone: 1000 - 800 leaves the 200 checked below. The later genes
    // cost adverts or gems.
    testing::setGlobal(kGold, 1000);
    testing::openTeam(*s);
    s->click(hero(1, "Lock"));
    s->game().step();
    EXPECT_TRUE(s->open(UINames::DNA_UI));
    EXPECT_EQ(s->logged("打点事件名称：使用基因锁"), 1);
    // A mask marks a locked gene. The first gene is free and starts unmasked, and the index is the
    // position in the chain.
    const std::vector<std::pair<std::string, bool>> masks = {
        {"过目不忘", false}, {"晨起练拳", true}, {"命硬", true}, {"书中福缘", true}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(s->text(gene(i, "Name")), masks[i].first) << i;
      EXPECT_EQ(s->shown(gene(i, "Mask")), masks[i].second) << i;
    }
    for (int i = 4; i < 6; ++i) EXPECT_FALSE(s->shown(gene(i))) << "beyond the hero's genes";

    s->click(gene(2));
    s->game().step();
    EXPECT_FALSE(s->open(UINames::DNAUnlock_UI)) << "the third waits for the second";

    // With the first gene unlocked, the second is next in the chain, so this click opens the
    // window that the click on the third did not.
    s->click(gene(1));
    s->game().step();
    EXPECT_TRUE(s->open(UINames::DNAUnlock_UI));
    EXPECT_EQ(s->text(kGeneUnlock + "Level"), "晨起练拳");
    EXPECT_EQ(s->text(kGeneUnlock + "Btn_OK/Coin/Txt"), "800");
    EXPECT_FALSE(s->shown(kGeneUnlock + "Btn_AD"));
    s->click(kGeneUnlock + "Btn_OK");
    s->game().step();
    EXPECT_FALSE(s->open(UINames::DNAUnlock_UI));
    EXPECT_EQ(s->data().GetExParamI(kGold), 200);
    EXPECT_FALSE(s->shown(gene(1, "Mask")));
    // Body starts at 5 and the gene adds 2. The change goes into the hero's own attribute, and the
    // unlocked gene also counts as an owned goods.
    EXPECT_EQ(s->data().GetHero(1)->GetExParamI(1000), 7);
    EXPECT_EQ(s->owned(2102), 1);
    // Unlocking can bring up announcements; they are confirmed before the next gene is clicked.
    s->confirmAnnouncements();

    // The same gene that ignored a click before opens now, since its predecessor is unlocked.
    s->click(gene(2));
    s->game().step();
    EXPECT_TRUE(s->open(UINames::DNAUnlock_UI));
    EXPECT_FALSE(s->shown(kGeneUnlock + "Btn_OK")) << "adverts only";
    EXPECT_EQ(s->text(kGeneUnlock + "Btn_AD/Txt"), "广告解锁0/2");
    s->click(kGeneUnlock + "Btn_AD");
    EXPECT_EQ(s->text(kGeneUnlock + "Btn_AD/Txt"), "广告解锁1/2");
    s->click(kGeneUnlock + "Btn_AD");
    s->game().step();
    EXPECT_FALSE(s->open(UINames::DNAUnlock_UI));
    EXPECT_EQ(s->logged("SDKManager.PlayerAdvertisement 解锁任意基因锁"), 2);
    EXPECT_EQ(s->data().GetHero(1)->GetExParamI(1004), 50);
    // Two genes were unlocked in this session, one by gold and one by adverts. The free first gene
    // is not counted.
    EXPECT_EQ(s->data().mNpcUPNum, 2);
    EXPECT_FALSE(s->shown(gene(2, "Mask")));
    EXPECT_TRUE(s->shown(gene(3, "Mask")));
    s->confirmAnnouncements();

    // An unlocked gene opens as information, without its buttons.
    s->click(gene(1));
    s->game().step();
    EXPECT_EQ(s->text(kGeneUnlock + "Level"), "晨起练拳");
    EXPECT_FALSE(s->shown(kGeneUnlock + "Btn_OK"));
    EXPECT_FALSE(s->shown(kGeneUnlock + "Btn_AD"));
    s->click(kGeneUnlock + "Close");
    s->game().step();

    s->click(kGenes + "Close");
    s->game().step();
    EXPECT_FALSE(s->open(UINames::DNA_UI));
    EXPECT_EQ(s->text(hero(1, "Body/Text")), "7") << "the list shows the raised Body";
    return testing::quitGame(*s);
  }();

  auto s = testing::atMenu(&save);
  HeroData& back = *s->data().GetHero(1);
  // The whole chain is compared, so the fourth gene must come back locked as well as the other
  // three unlocked.
  EXPECT_EQ(back.mDNAGoodsList,
            (OrderedMap<int32_t, bool>{{2101, true}, {2102, true}, {2103, true}, {2104, false}}));
  // Still 7 and not 9: loading must not add the gene's bonus again to an attribute that was saved
  // with it.
  EXPECT_EQ(back.GetExParamI(1000), 7);
  EXPECT_EQ(back.GetExParamI(1004), 50);
}

TEST(TeamScreens, StrengtheningUsesAGoodsOnTheHeroDownToItsLastUnit) {
  auto s = testing::atMenu();
  // The reference is kept for the whole test, so the loop below can read the remaining units from
  // the goods itself as well as from the screen.
  Goods& pill = *s->data().GetGoodsSys().GetSaveGoods(201);  // 易筋丸: base Body +1
  pill.setNum(2);
  // The currency panel of the top layer as its template makes it.
  engine::Node& panel = BaseUIMgr::Ins()->GetTrans("UITop")->createChild("Money");
  // Only the coin row is built, as its number is the one label of the panel that this test reads.
  panel.createChild("Coin").createChild("Num").addComponent<engine::Text>();
  panel.addComponent<MoneyList>();
  testing::BroadcastCount used(BroadcastEnum::NpcUseGoodsEvent);
  testing::openTeam(*s);
  EXPECT_TRUE(s->shown(kTop + "Money"));

  s->click(hero(1, "Up"));
  s->game().step();
  ASSERT_TRUE(s->open(UINames::ChooseGoods_UI));
  EXPECT_EQ(s->logged("打点事件名称：使用强化"), 1);
  EXPECT_FALSE(s->shown(kTop + "Money")) << "the chooser hides the currency panel";
  EXPECT_EQ(s->text(kGoodsChooser + "BackGround/Title/Text"), "强化");
  const std::string entry = kGoodsChooser + "BackPack/View/Content/Iteam/";
  EXPECT_EQ(s->text(entry + "Name/Text"), "易筋丸");
  EXPECT_EQ(s->text(entry + "Num/Text"), "2");

  // Each round uses one unit. With left at 1 Body is 5 + 2 - 1 = 6, with left at 0 it is 7, and
  // the team list behind the chooser must show the same number each time.
  for (int left = 1; left >= 0; --left) {
    SCOPED_TRACE(left);
    s->click(entry + "Button");
    // The entry's button opens the use window, which needs a frame before its own button can be
    // clicked.
    s->game().step();
    s->click(kUseItem + "Btn_Use");
    s->game().step();
    EXPECT_EQ(pill.getNum(), left);
    EXPECT_EQ(s->data().GetHero(1)->GetExParamI(1000), 5 + 2 - left);
    EXPECT_EQ(s->text(hero(1, "Body/Text")), std::to_string(5 + 2 - left));
  }
  EXPECT_EQ(s->text(entry + "Num/Text"), "1") << "left as it was, since hidden";
  EXPECT_FALSE(s->shown(entry)) << "the last unit used: the entry leaves the list";
  EXPECT_TRUE(s->shown(kGoodsChooser + "NullIteam"));
  EXPECT_EQ(s->data().mNpcUesGoods, 2);
  EXPECT_EQ(used.count(), 2);

  // Gold earned while the panel was hidden shows when it comes back.
  testing::setGlobal(kGold, 4321);
  s->click(kGoodsChooser + "Btn_Back");
  s->game().step();
  EXPECT_FALSE(s->open(UINames::ChooseGoods_UI));
  EXPECT_TRUE(s->shown(kTop + "Money"));
  EXPECT_EQ(s->text(kTop + "Money/Coin/Num"), "4321");
}

// Builds the SetupGame directly instead of through atMenu, since the list is reached here from the
// world chooser and not from the main menu.
TEST(TeamScreens, InSelectionModeAHeroIsMadeCurrentAndTheWorldChooserShowsIt) {
  SetupGame s(TL_RESOURCES_DIR);
  // Sets the flag directly to skip the purchase, and does so before the list opens, so that hero 2
  // is offered for selection.
  s.data().GetHero(2)->mUnLock = true;
  s.openChooser();
  EXPECT_EQ(s.text(kChooser + "ChoosePlayer/Name"), "沈砚");
  s.click(kChooser + "ChoosePlayer/Btn_Change");
  s.game().step();
  ASSERT_TRUE(s.open(UINames::Team_UI));
  EXPECT_TRUE(s.shown(hero(2, "BtnSelNpc")));
  EXPECT_FALSE(s.shown(hero(2, "Up")));
  EXPECT_FALSE(s.shown(hero(2, "Lock")));
  EXPECT_FALSE(s.shown(hero(3, "BtnSelNpc"))) << "a locked hero cannot be chosen";
  EXPECT_TRUE(s.shown(hero(3, "UnLock")));

  // Choosing closes the list without a click on Back, and the chooser behind it must show the new
  // name without being reopened.
  s.click(hero(2, "BtnSelNpc"));
  s.game().step();
  EXPECT_FALSE(s.open(UINames::Team_UI));
  EXPECT_EQ(s.data().GetCurHero(), s.data().GetHero(2));
  EXPECT_EQ(s.text(kChooser + "ChoosePlayer/Name"), "陆铁柱");
}

}  // namespace
}  // namespace tl
