// The personal space played from the main menu as a player plays it: the three tabs of owned
// goods, the details of an entry, gems composed over two rows with the top layer's currency
// panel following, and the panel hidden on the way back and up to date when shown again.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/Goods.h"
#include "ui/space/SpaceTestSupport.h"

namespace tl {
namespace {

using testing::Gems;
using testing::kCompose;
using testing::kMain;
using testing::kMoney;
using testing::kSpace;
using testing::kSpaceEntries;

constexpr const char* kItemInfo = "AppRoot/UIRoot/UIMiddle/ItemInfoUI/";

// The pack's account goods: 501 白宝石 (class 1, bgicon 1), 502 绿宝石 (classes 1 and 2, bgicon
// 2), 510 短效药 (class 2, bgicon 3), 511 长效药 (class 2, not owned), 514 礼包 (class 3).
void giveGoods() {
  GoodsSystem& goods = GlobalData::Ins().GetGoodsSys();
  for (const auto& [id, count] : {std::pair{501, 3}, {502, 2}, {510, 4}, {514, 1}})
    goods.GetSaveGoods(id)->addNum(count);
}

// The entries shown: name and count, top to bottom.
std::vector<std::pair<std::string, std::string>> entries(testing::GameDriver& game) {
  std::vector<std::pair<std::string, std::string>> shown;
  const engine::Node& content = game.get(kSpaceEntries.substr(0, kSpaceEntries.size() - 1));
  for (size_t i = 0; i < content.childCount(); ++i) {
    const engine::Node* entry = content.child(i);
    if (!entry->activeSelf()) continue;
    const std::string path = kSpaceEntries + entry->name() + "/";
    shown.emplace_back(game.text(path + "Name/Text"), game.text(path + "Num/Text"));
  }
  return shown;
}

using Entries = std::vector<std::pair<std::string, std::string>>;

TEST(MySpace, TheTabsListTheOwnedGoodsOfTheirClassAndAnEntryOpensItsDetails) {
  auto game = testing::atMainMenu({}, giveGoods);
  game->log().clear();
  game->click(kMain + "Btn_MySpace");
  game->step();
  ASSERT_TRUE(testing::isOpen(*game, kSpace));
  EXPECT_EQ(testing::sentEvent(*game, "打开个人空间"), 1);
  EXPECT_TRUE(testing::isOpen(*game, kMoney)) << "the currency panel comes with the space";

  // The first tab is on: higher "bgicon" first.
  EXPECT_EQ(entries(*game), (Entries{{"绿宝石", "2"}, {"白宝石", "3"}}));
  const int clicks = testing::clicksHeard(*game);
  game->click(kSpace + "Tabs/Mistic");
  EXPECT_EQ(entries(*game), (Entries{{"短效药", "4"}, {"绿宝石", "2"}})) << "长效药 is not owned";
  EXPECT_EQ(testing::clicksHeard(*game), clicks + 2) << "the tab turned on and the one turned off";
  game->click(kSpace + "Tabs/Repote");
  EXPECT_EQ(entries(*game), (Entries{{"礼包", "1"}}));
  EXPECT_FALSE(testing::isOpen(*game, kSpace + "Empty"));

  game->click(kSpace + "Tabs/Since");
  game->click(kSpaceEntries + "Iteam1/Button");
  game->step();
  ASSERT_TRUE(testing::isOpen(*game, kItemInfo));
  EXPECT_EQ(game->text(std::string(kItemInfo) + "Name"), "白宝石");
  EXPECT_FALSE(testing::isOpen(*game, std::string(kItemInfo) + "BtnHave")) << "details only";
  game->click(std::string(kItemInfo) + "BtnOk");
  game->step();
  EXPECT_FALSE(testing::isOpen(*game, kItemInfo));
  EXPECT_TRUE(testing::isOpen(*game, kSpace));
}

TEST(MySpace, ATabWithNothingOwnedSaysSo) {
  auto game = testing::atMainMenu();
  game->click(kMain + "Btn_MySpace");
  game->step();
  EXPECT_TRUE(entries(*game).empty());
  EXPECT_TRUE(testing::isOpen(*game, kSpace + "Empty"));
}

TEST(MySpace, GemsComposedOverTwoRowsShowInTheCurrencyPanel) {
  auto game = testing::menuWithGems({27, 0, 0, 0});
  testing::openCompose(*game);
  ASSERT_TRUE(testing::isOpen(*game, kCompose));
  const auto panel = [&](const char* gem) { return game->text(kMoney + gem + "/Num"); };
  EXPECT_EQ(panel("Wite"), "27");

  for (int i = 0; i < 5; ++i) game->click(kCompose + "Com1/Btn_Add");
  EXPECT_EQ(game->text(kCompose + "Com1L"), "27-25");
  game->click(kCompose + "Btn_Com1");
  EXPECT_EQ(panel("Wite"), "2");
  EXPECT_EQ(panel("Green"), "5");

  game->click(kCompose + "Com2/Btn_Add");
  EXPECT_EQ(game->text(kCompose + "Com2R"), "0+1");
  game->click(kCompose + "Btn_Com2");
  EXPECT_EQ(panel("Green"), "0");
  EXPECT_EQ(panel("Blue"), "1");
  EXPECT_EQ(testing::liveGems(), (Gems{2, 0, 1, 0}));
  EXPECT_EQ(GlobalData::Ins().mGemLevel, 6);

  // The counts are saved: the next start of the game has them.
  game->click(kCompose + "Btn_Close");
  game->step();
  const testing::SavedGame save = testing::quit(*game);
  game.reset();
  auto again = testing::atMainMenu(save);
  EXPECT_EQ(testing::liveGems(), (Gems{2, 0, 1, 0}));
  EXPECT_EQ(GlobalData::Ins().mGemLevel, 6);
}

TEST(MySpace, BackHidesTheCurrencyPanelWhichShowsFreshAmountsWhenItComesBack) {
  auto game = testing::menuWithGems({4, 0, 0, 0});
  game->click(kMain + "Btn_MySpace");
  game->step();
  EXPECT_EQ(game->text(kMoney + "Wite/Num"), "4");
  const int clicks = testing::clicksHeard(*game);
  game->click(kSpace + "Btn_Back");
  game->step();
  EXPECT_EQ(testing::clicksHeard(*game), clicks + 1);
  EXPECT_FALSE(testing::isOpen(*game, kSpace));
  EXPECT_FALSE(testing::isOpen(*game, kMoney));
  EXPECT_TRUE(testing::isOpen(*game, kMain));

  // Changed while the panel was hidden.
  testing::setGems({9, 8, 7, 6});
  GlobalData::Ins().SetExParamI(GlobalData::GoldID, 321, SetValueTypeEnum::Set);
  game->click(kMain + "Btn_MySpace");
  game->step();
  EXPECT_TRUE(testing::isOpen(*game, kMoney));
  const std::vector<std::string> shown = {
      game->text(kMoney + "Coin/Num"), game->text(kMoney + "Wite/Num"),
      game->text(kMoney + "Green/Num"), game->text(kMoney + "Blue/Num"),
      game->text(kMoney + "Perpo/Num")};
  EXPECT_EQ(shown, (std::vector<std::string>{"321", "9", "8", "7", "6"}));
}

}  // namespace
}  // namespace tl
