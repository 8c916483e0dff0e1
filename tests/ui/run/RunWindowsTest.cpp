// The run's windows at their edges, on the test pack: the time a buff has left in the status
// column, the backpack's slots as goods come and go, the shop's three boxes from however many
// goods a world has, the refresh at exactly its price, the end screen's coins and their doubling,
// and the text-run test screen's listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "app/UINames.h"
#include "app/WindowPort.h"
#include "data/GameTools.h"
#include "data/Goods.h"
#include "data/WorldData.h"
#include "rules/ValueTypes.h"
#include "ui/run/EndUI.h"
#include "ui/run/RunScreenSupport.h"

namespace tl {
namespace {

using namespace testing;

// Dereferences the current hero unchecked, so SetCurHero has to run first in each test. It looks
// the hero up anew on every call, so nothing is carried over from one ScreenGame to the next.
HeroData& hero() {
  return *GlobalData::Ins().GetCurHero();
}

// The in-run screen opened on the current hero and world, without a run.
void openGameUI(GameDriver& game, int32_t world) {
  // Hero and world are chosen before the window is added, because what the screen shows is read
  // from them.
  GlobalData::Ins().SetCurHero(kHero);
  GlobalData::Ins().SetCurWorld(world);
  // A failed ASSERT in a void helper returns from the helper only; the calling test goes on and
  // fails at its next look at the screen.
  ASSERT_NE(ui().addWindowToMiddleLayer(UINames::Game_UI, -1), nullptr);
  game.step();
}

// The unit follows the length of one round, not the total left: 3 rounds of 43200 s stay "36时"
// though they pass a day, while 2 rounds of 86400 s read "2日". The number is rest × roundSec
// divided by that unit and rounded down, so 5 × 600 = 3000 s is less than one hour and shows "0时".
TEST(GameUIBuffs, TheTimeLeftCountsTheRoundsInTheUnitsOfTheWorldsRound) {
  struct Case {
    int32_t rest;
    int32_t roundSec;
    const char* text;
  };
  // A month counts 30 days (2592000 s) and a year 360 days (31104000 s), so 127 rounds of 365 days
  // come to 4005072000 / 31104000 = 128 years, not 127. That product is beyond a signed 32-bit
  // integer, so the case also guards the width of the multiplication. A rest of -1 stands for a
  // buff without end.
  const Case cases[] = {
      {-1, 3600, "永久"},
      {3, 7200, "6时"},
      // Rounds shorter than an hour still add up to hours.
      {3, 1800, "1时"},
      {4, 1800, "2时"},
      {5, 600, "0时"},
      {3, 43200, "36时"},
      {2, 86400, "2日"},
      {45, 172800, "90日"},
      {2, 2592000, "2月"},
      {3, 15552000, "18月"},
      {1, 31104000, "1年"},
      {2, 31536000, "2年"},
      {127, 31536000, "128年"},
  };
  // Each case gets a game of its own, since it adds a buff to the hero and rewrites the round
  // length of world 1001.
  for (const Case& c : cases) {
    ScreenGame screen(TL_PACK_RESOURCES);
    GameDriver& game = *screen;
    GlobalData::Ins().SetCurHero(kHero);
    std::shared_ptr<Goods> buff = GlobalData::Ins().GetGoodsSys().CreateGoods(510);
    // The rounds left are kept in an int8_t, which makes 127 in the last case the largest count
    // possible.
    buff->mRestRoundNum = static_cast<int8_t>(c.rest);
    hero().AddBuf(buff);
    // Changed before the screen opens, so the buff's time is worked out from the new round length
    // when it is first drawn.
    GlobalData::Ins().GetTotalWorlds().at(1001).mRoundSec = c.roundSec;
    openGameUI(game, 1001);
    EXPECT_EQ(game.text(kGame + "State/BuffItem/Name"), "短效药");
    EXPECT_EQ(game.text(kGame + "State/BuffItem/Time"), c.text) << c.rest << " × " << c.roundSec;
  }
}

// Ten goods need two slots more than the eight fixed ones. The list is then cut to five, which
// must remove the two extra slots and leave slots 5 to 7 open but empty.
TEST(GameUIBackpack, SlotsBeyondTheEighthComeAndGoWithTheGoodsAndValuesShowNoneBelowZero) {
  ScreenGame screen(TL_PACK_RESOURCES);
  GameDriver& game = *screen;
  GlobalData::Ins().SetCurHero(kHero);
  // Two kinds take turns, 500 at even places and 515 at odd ones, so a slot showing the wrong
  // entry of the list is noticed by its name.
  for (int i = 0; i < 10; ++i)
    hero().AddGoods(GlobalData::Ins().GetGoodsSys().CreateGoods(i % 2 == 0 ? 500 : 515));
  openGameUI(game, 1004);
  const std::string content = kGame + "BackPack/Viewport/Content/";
  const auto slot = [&](int i) { return content + "BackPackIteam" + std::to_string(i); };
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(isOpen(game, slot(i) + "/Item")) << i;
    EXPECT_EQ(game.text(slot(i) + "/Item/Name"), i % 2 == 0 ? "测试物品" : "干粮") << i;
  }

  // Cutting the list directly tells nobody, so the broadcast below has to be sent by hand for the
  // screen to rebuild its slots.
  hero().GetGoodsList().resize(5);
  Singleton<BroadcastMgr>::Ins().doBroadcast(BroadcastEnum::HeroGoodsChange,
                                             {static_cast<int32_t>(StdValueTypeEnum::HeroGoods)});
  game.step();
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(isOpen(game, slot(i)), i < 8) << "the eight slots stay; the copies go";
    EXPECT_EQ(isOpen(game, slot(i) + "/Item"), i < 5);
    // Slots 8 and 9 are gone altogether, so they have no open Empty mark, although i >= 5 would
    // ask for one.
    if (i < 8) {
      EXPECT_EQ(isOpen(game, slot(i) + "/Empty"), i >= 5);
    }
  }
  // An empty slot opens nothing.
  game.click(slot(6));
  EXPECT_EQ(ui().getDicWindow("ItemInfoUI"), nullptr);
  game.click(slot(4));
  EXPECT_EQ(game.text(kMiddle + "ItemInfoUI/Name"), "测试物品");

  // Setting the value here is again followed by a broadcast. The label is read without a frame
  // between, so the listener has to update it during the broadcast itself.
  hero().SetExParamI(HeroData::LifeID, -3, SetValueTypeEnum::Set);
  Singleton<BroadcastMgr>::Ins().doBroadcast(BroadcastEnum::HeroAttribideChange, {});
  EXPECT_EQ(game.text(kGame + "HP/Num"), "0");
}

// Both swords have the id 513, so the mark must follow the single item and not its id.
TEST(GameUIBackpack, HoldingEquipmentMarksItsSlotAndLetsGoOfTheOneHeldBefore) {
  ScreenGame screen(TL_PACK_RESOURCES);
  GameDriver& game = *screen;
  GlobalData::Ins().SetCurHero(kHero);
  for (const int32_t id : {500, 513, 513})  // goods 513, a sword, is equipment: attack +2
    hero().GetGoodsList().push_back(GlobalData::Ins().GetGoodsSys().CreateGoods(id));
  openGameUI(game, 1004);
  const std::string content = kGame + "BackPack/Viewport/Content/";
  const auto slot = [&](int i) { return content + "BackPackIteam" + std::to_string(i); };
  const std::string info = kMiddle + "ItemInfoUI/";
  constexpr int32_t kAttack = 1012;
  // Taken before a sword is held, as the base for both rounds of the loop.
  const int32_t attack = hero().GetExParamI(kAttack);

  game.click(slot(0));
  EXPECT_FALSE(isOpen(game, info + "BtnHave")) << "no equipment";
  game.click(info + "BtnOk");
  // The swords lie in slots 1 and 2, so 3 - held is the other one. In the second round the first
  // sword's +2 must be taken back before the new one counts; otherwise the attack would stand at
  // +4.
  for (const int held : {1, 2}) {
    SCOPED_TRACE(held);
    game.click(slot(held));
    ASSERT_TRUE(isOpen(game, info + "BtnHave"));
    game.click(info + "BtnHave");
    game.step();
    EXPECT_EQ(ui().getDicWindow("ItemInfoUI"), nullptr);
    EXPECT_TRUE(isOpen(game, slot(held) + "/Have"));
    EXPECT_FALSE(isOpen(game, slot(3 - held) + "/Have"));
    EXPECT_EQ(hero().GetExParamI(kAttack), attack + 2) << "one sword held at a time";
  }
  game.click(slot(2));
  EXPECT_FALSE(isOpen(game, info + "BtnHave")) << "the one held is held already";
}

// The shop as a show-window event of the world opens it, for the current hero and world.
void openShop(GameDriver& game, int32_t world) {
  // The route matters: a session must exist and the window must be opened through WindowPort for
  // the shop to have an offer. Added straight to the layer, as in the test of a shop without an
  // offer, it closes again. The session is only created, not started, so the hero keeps the points
  // a test gave him beforehand.
  GlobalData::Ins().SetCurHero(kHero);
  GlobalData::Ins().SetCurWorld(world);
  ui().NewRunSession();
  WindowPort::Open(UINames::MIDDLE_LAYER, UINames::GetItem_UI, -1);
  game.step(2);
}

// Reads the names in box order, so callers that compare sets of goods have to sort them first.
std::vector<std::string> offers(const GameDriver& game) {
  std::vector<std::string> names;
  for (const char* box : {"Item1", "Item2", "Item3"})
    names.push_back(game.text(kMiddle + "GetItemUI/" + box + "/Name"));
  return names;
}

TEST(GetItemUI, TheThreeBoxesShowThreeDrawsOfTheWorldsOrdinaryGoods) {
  struct Case {
    int32_t world;
    std::vector<std::string> goods;  // the world's ordinary shop goods
  };
  // Goods 500 is offered in every world; 602 in 1000 too; 2901–2903 only in 1004.
  const Case cases[] = {{1003, {"测试物品"}},
                        {1000, {"测试物品", "普通货"}},
                        {1004, {"测试物品", "山核桃", "草帽", "竹杖"}}};
  for (const Case& c : cases) {
    // Several seeds are tried because a single draw could meet the expectation by chance.
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      ScreenGame screen(TL_PACK_RESOURCES, seed);
      openShop(*screen, c.world);
      std::vector<std::string> shown = offers(*screen);
      for (const std::string& name : shown)
        EXPECT_NE(std::ranges::find(c.goods, name), c.goods.end()) << name;
      // std::unique drops only equal neighbours, so the names must be sorted for the count of
      // distinct ones to be right.
      std::ranges::sort(shown);
      // The expected counts are 1 for world 1003, 2 for 1000 and 3 for 1004, whose four goods fill
      // the boxes without a repeat.
      const auto distinct = std::unique(shown.begin(), shown.end()) - shown.begin();
      // With fewer goods than boxes every goods is offered and the first fills the rest.
      EXPECT_EQ(distinct, std::min<std::ptrdiff_t>(3, std::ssize(c.goods))) << c.world;
      if (c.goods.size() < 3) {
        EXPECT_EQ(std::ranges::count(shown, c.goods[0]),
                  std::ssize(shown) + 1 - std::ssize(c.goods));
      }
    }
  }
}

TEST(GetItemUI, AShopWithoutAnOfferClosesAtItsFirstFrame) {
  ScreenGame screen(TL_PACK_RESOURCES);
  GlobalData::Ins().SetCurHero(kHero);
  GlobalData::Ins().SetCurWorld(1004);
  // No run asked for this shop, so no offer waits for it.
  ASSERT_NE(ui().addWindowToMiddleLayer(UINames::GetItem_UI, -1), nullptr);
  // Adding the window succeeds even without an offer; it is gone only once frames have run.
  screen->step(2);
  EXPECT_EQ(ui().getDicWindow("GetItemUI"), nullptr);
}

// The cases stand around the price: exactly 10 points are enough and leave 0, 11 leave 1, and 9
// are refused and stay 9.
TEST(GetItemUI, TheRefreshCostsTenSurvivalPointsAndIsRefusedBelowThem) {
  struct Case {
    int32_t points;
    int32_t left;
    const char* tip;  // nullptr: none
  };
  for (const Case& c : {Case{10, 0, nullptr}, Case{11, 1, nullptr}, Case{9, 9, "生存点不足"}}) {
    ScreenGame screen(TL_PACK_RESOURCES);
    GameDriver& game = *screen;
    GlobalData::Ins().SetCurHero(kHero);
    // Set before the shop opens, so that its points label starts from the case's value.
    hero().SetExParamI(HeroData::SurvivalID, c.points, SetValueTypeEnum::Set);
    openShop(game, 1004);
    game.click(kMiddle + "GetItemUI/Btn_Re");
    game.step();
    EXPECT_EQ(hero().GetExParamI(HeroData::SurvivalID), c.left) << c.points;
    EXPECT_EQ(game.text(kMiddle + "GetItemUI/LifePoint"), "生存点：" + std::to_string(c.left));
    // An empty list of tips is expected when the refresh is paid for, so a stray prompt fails the
    // case too.
    EXPECT_EQ(tips(game), c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{})
        << c.points;
    EXPECT_TRUE(isOpen(game, kMiddle + "GetItemUI")) << "a refresh leaves the shop open";
  }
}

TEST(GetItemUI, ABuyTheHeroCannotPayForShowsTheTipAndChangesNothing) {
  ScreenGame screen(TL_PACK_RESOURCES);
  GameDriver& game = *screen;
  GlobalData::Ins().SetCurHero(kHero);
  hero().SetExParamI(HeroData::SurvivalID, 0, SetValueTypeEnum::Set);
  openShop(game, 1004);
  // Counted once the shop is open, so the comparison covers the refused buy alone.
  const size_t held = hero().GetGoodsList().size();
  game.click(kMiddle + "GetItemUI/Item1/Button");
  EXPECT_EQ(tips(game), std::vector<std::string>{"生存点不足"});
  EXPECT_EQ(hero().GetGoodsList().size(), held);
  EXPECT_TRUE(isOpen(game, kMiddle + "GetItemUI"));
}

// Plays a short run from start to ending: the road, the pedlar's shop, a buy of goods that are
// sold for coins at the end, then the end screen compared with the session's outcome.
TEST(EndUI, TheEndingAndTheGoodsSoldForCoinsAreShown) {
  ScreenGame screen(TL_PACK_RESOURCES);
  GameDriver& game = *screen;
  const int32_t goldBefore = GameTools::GetGold();
  screen.startRun(1004, kHero, {10, 5, 0, 0});
  tapScreen(game);
  choose(game, 0);  // the road, to the pedlar
  tapScreen(game);
  const std::string shop = kMiddle + "GetItemUI/";
  // 山核桃 is sold at the end of the run, for 100 gold.
  std::string box;
  // Looks through the opening offer and up to two refreshes, each paid with 10 survival points.
  // World 1004 has four ordinary goods for three boxes, so the walnuts are missing only when they
  // are the one left out. The fixed default seed makes the draws the same on every run.
  for (int refresh = 0; refresh < 3 && box.empty(); ++refresh) {
    for (const char* item : {"Item1", "Item2", "Item3"})
      if (box.empty() && game.text(shop + item + "/Name") == "山核桃") box = item;
    if (box.empty()) game.click(shop + "Btn_Re");
  }
  // Stops here, since an empty box would make a path to no button below.
  ASSERT_FALSE(box.empty()) << "the shop offers the walnuts";
  game.click(shop + box + "/Button");
  tapScreen(game);  // "你到了镇上。", the ending with 50 gold and the ending goods
  tapScreen(game);
  game.step();
  confirmAchievements(game);

  const std::string end = kMiddle + "EndUI/End/";
  EXPECT_EQ(game.text(end + "EndInfo/EndName"), "世界甲成就一");
  EXPECT_EQ(game.text(end + "EndInfo/Info/Viewport/Content"), "甲一");
  const std::string item = end + "ChangeInfo/Change/Viewport/Content/ChangeIteam/";
  EXPECT_TRUE(isOpen(game, item + "Icon"));
  EXPECT_EQ(game.text(item + "Name"), "山核桃");
  EXPECT_EQ(game.text(item + "num/Text"), "1");
  EXPECT_FALSE(isOpen(game, end + "ChangeInfo/None"));
  const RunEndResult* result = ui().GetRunSession()->Outcome();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->mSaleGold, 100);
  EXPECT_EQ(game.text(end + "GoldInfo/Coin"), "x" + std::to_string(result->mAddCoin));
  // This is a lower bound, 50 + 100 = 150; the run's whole gain is mAddCoin, checked against the
  // label above.
  EXPECT_GE(GameTools::GetGold(), goldBefore + 150) << "the ending's 50 and the sale's 100";
}

// The gain is the gold now less the gold noted in mycoin. Only a positive gain is doubled: 40
// takes the gold from 100 to 140, while 0 and -15 leave it at 100 and their label without colour.
TEST(EndUI, TheAdvertsRewardDoublesAGainOnceAndNothingElse) {
  struct Case {
    int32_t gain;
    int32_t added;
    const char* coin;  // after the doubling
  };
  for (const Case& c :
       {Case{40, 40, "<color=green>x80</color>"}, Case{0, 0, "x0"}, Case{-15, 0, "x-15"}}) {
    ScreenGame screen(TL_PACK_RESOURCES);
    GameDriver& game = *screen;
    GlobalData& data = GlobalData::Ins();
    data.SetCurHero(kHero);
    data.SetCurWorld(1004);
    GameTools::SetGlobalGold(SetValueTypeEnum::Set, 100);
    // Chosen so that the difference comes out as the case's gain: for -15 it is 115, and 100 - 115
    // = -15.
    data.mycoin = 100 - c.gain;
    auto* end = dynamic_cast<EndUI*>(ui().addWindowToMiddleLayer(UINames::End_UI, -1));
    ASSERT_NE(end, nullptr);
    game.step();
    end->setAddCoin();
    EXPECT_EQ(end->AddCoin, c.gain);
    // The second call must add nothing; with a gain of 40 the gold would otherwise reach 180.
    end->AddMyCoin();
    end->AddMyCoin();
    EXPECT_EQ(GameTools::GetGold(), 100 + c.added) << c.gain;
    EXPECT_EQ(game.text(kMiddle + "EndUI/End/GoldInfo/Coin"), c.coin);
    EXPECT_FALSE(isOpen(game, kMiddle + "EndUI/Btn_Ad")) << "the advert is used once";
  }
}

TEST(TxtGameUI, InPlaceOfTheInRunScreenItPlaysTheLogAndKeepsThePickedChoicesClosed) {
  ScreenGame screen(TL_PACK_RESOURCES);
  GameDriver& game = *screen;
  screen.startRun(1004, kHero, {10, 5, 0, 0});
  // The in-run screen is closed while its session goes on, so the test screen takes over the same
  // run at its first paragraph.
  ui().getGameUI()->backWindow(true);
  ASSERT_NE(ui().addWindowToMiddleLayer("TxtGameUI/TxtGameUI", -1), nullptr);
  game.step();
  const std::string screenPath = kMiddle + "TxtGameUI/";
  const std::string newest = screenPath + "DialogScrollView/Viewport/Content/DialogBgPanel/";

  // tapScreen cannot be used here, because it insists that GameUI is the window taking the tap.
  game.click(kMiddle + "TxtGameUI");  // a tap on the screen
  EXPECT_EQ(game.text(newest + "DialogContent"), "路分三条。");
  EXPECT_FALSE(game.text(newest + "DialogTitleTime").empty()) << "the time, always";
  EXPECT_EQ(game.text(screenPath + "DebugInfoPanel/CurEvtID"), "回合:1  事件ID:2902");
  game.click(newest + "DialogChooseItem0/Button");
  EXPECT_EQ(game.text(newest + "DialogContent"), "大路上有个货郎。");
  // The picked dialog's choices stay in the log, closed.
  const engine::Node* log = game.find(screenPath + "DialogScrollView/Viewport/Content");
  ASSERT_NE(log, nullptr);
  // The newest paragraph stands first, so child 1 is the dialog just answered. Choice 0 was picked
  // and choice 1 is examined, which shows that the choices passed over are closed as well.
  const engine::Node* picked = log->child(1)->findChild("DialogChooseItem1");
  ASSERT_NE(picked, nullptr);
  EXPECT_FALSE(picked->findChild("Button")->getComponent<engine::Button>()->interactable());
}

// Counts the listeners on the bus around the window's life, once for hiding and once for closing.
// A listener left behind would still be called by later broadcasts for a window no longer on
// screen.
TEST(TxtGameUI, ItsListenersLeaveTheBusWhenItIsHiddenOrClosed) {
  for (const bool close : {false, true}) {
    ScreenGame screen(TL_PACK_RESOURCES);
    GameDriver& game = *screen;
    GlobalData::Ins().SetCurHero(kHero);
    BroadcastMgr& bus = Singleton<BroadcastMgr>::Ins();
    // Sums the listeners of the six broadcast types below, whoever they belong to; only
    // differences between two counts say something about this window.
    const auto listeners = [&] {
      size_t n = 0;
      for (const BroadcastEnum type :
           {BroadcastEnum::ChangeGold, BroadcastEnum::HeroAttackChange,
            BroadcastEnum::HeroDefenceChange, BroadcastEnum::NextEvt,
            BroadcastEnum::GlobalGoodsChange, BroadcastEnum::HeroGoodsChange})
        n += bus.mBroadcastDic[type].size();
      return n;
    };
    // Counted before the window opens, since the game may already have listeners of its own on
    // these types.
    const size_t before = listeners();
    BaseWindow* window = ui().addWindowToMiddleLayer("TxtGameUI/TxtGameUI", -1);
    ASSERT_NE(window, nullptr);
    game.step();
    EXPECT_EQ(listeners(), before + 6);
    // The label is read without a frame between, so the change of gold must reach it through the
    // broadcast at once.
    GameTools::SetGlobalGold(SetValueTypeEnum::Set, 77);
    EXPECT_EQ(game.text(kMiddle + "TxtGameUI/GoldPanel/Value"), "77");

    if (close)
      window->backWindow(true);
    else
      window->doHide();
    game.step();
    EXPECT_EQ(listeners(), before) << (close ? "closed" : "hidden");
    GameTools::SetGlobalGold(SetValueTypeEnum::Set, 78);  // reaches no window that is gone
    // Only a hidden window can be shown again; after backWindow(true) the pointer is not used any
    // more.
    if (!close) {
      window->doShow();
      game.step();
      EXPECT_EQ(listeners(), before + 6) << "shown again, it listens again";
    }
  }
}

}  // namespace
}  // namespace tl
