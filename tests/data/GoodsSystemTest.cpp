/*
 * Checks how the account-wide goods list is built, reconciled after loading, filtered, sorted and
 * searched. Most tests work on the goods system inside the global data, whose list is already
 * filled; the loading test builds its own system and calls init on a prepared list. Results are
 * mostly compared as id lists, so their order counts as well as their content. Counts set on saved
 * items show up in later selections, because these read the same objects.
 */
#include "data/GoodsSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/GlobalData.h"
#include "pack/PackFixture.h"

namespace tl {
namespace {

// Account-wide goods of the pack come from the pages "Goods", "AchGoods" and "GeneGoods"
// ("saveGoodsPage"); "RunGoods" holds definitions only.
class GoodsSystemTest : public testing::PackFixture {
 protected:
  // A reference to the system held by the global data, so a change made through one call is seen
  // by the next.
  GoodsSystem& goodsSys() { return global().GetGoodsSys(); }
};

// Two overloads, because some lists hold plain pointers and others shared ones. Both keep the
// order of the list and dereference each entry, so no entry may be null.
template <class G>
std::vector<int32_t> idsOf(const std::vector<G*>& goods) {
  std::vector<int32_t> ids;
  for (const G* g : goods) ids.push_back(g->mID);
  return ids;
}
std::vector<int32_t> idsOf(const std::vector<std::shared_ptr<Goods>>& goods) {
  std::vector<int32_t> ids;
  for (const auto& g : goods) ids.push_back(g->mID);
  return ids;
}

// In list order, not in numeric order: 900 follows 10051. The tests below compare against this
// order.
const std::vector<int32_t> kSavedIDs = {500,   501,   502,   510,   511,   512, 513, 514, 515, 516,
                                        10000, 10001, 10002, 10003, 10051, 900, 901, 902, 910, 911};

TEST_F(GoodsSystemTest, ANewListHoldsTheSavedPagesAndIsActivated) {
  EXPECT_EQ(idsOf(goodsSys().mGoodsList), kSavedIDs);
  // The quiet lookup, as a miss is expected here; GetSaveGoods would report it. The next line
  // shows that 600 does exist as a definition.
  EXPECT_EQ(goodsSys().FindSaveGoods(600), nullptr) << "run goods are not account-wide";
  ASSERT_NE(goodsSys().getStdGoodsByID(600), nullptr);
  EXPECT_EQ(goodsSys().GetSaveGoods(500)->mLevel, 0) << "no conditions: active";
  EXPECT_EQ(goodsSys().GetSaveGoods(502)->mLevel, -1) << "needs 100 gold";
  const Goods* shop = goodsSys().GetSaveGoods(514);
  // Must stop the test when null, since the following line dereferences it.
  ASSERT_NE(shop->getBuySpend(), nullptr);
  EXPECT_EQ(shop->getBuySpend()->getID(), 1);
  EXPECT_EQ(shop->GetSellPrice()->getID(), 20001);
  EXPECT_EQ(shop->mActiveConditions.size(), 2u);
}

TEST_F(GoodsSystemTest, ALoadedListIsReconciledWithTheTables) {
  // A separate system, so the list of the global data stays untouched.
  GoodsSystem loaded;
  // Builds an item with only an id and counters, without any link to its table row; init has to
  // supply those links.
  const auto saved = [](int32_t id, int8_t num, int8_t level, int8_t uses) {
    auto goods = std::make_shared<Goods>();
    goods->mID = id;
    goods->mNum = num;
    goods->mLevel = level;
    goods->mRestUseNum = uses;
    goods->CanBuy = false;
    return goods;
  };
  // 999 has no row, and 600 has one but outside the saved pages. The second 510 carries 7 in its
  // counters, so the checks below would reveal it if it replaced the first.
  loaded.mGoodsList = {saved(510, 3, 2, 1), saved(999, 1, 0, -1), saved(600, 1, 0, -1),
                       saved(510, 7, 7, 7), saved(501, 2, -1, -1)};
  // Must come after the list is filled: it keeps the valid entries it finds there and appends the
  // saved goods still absent.
  loaded.init();

  // 510 and 501 stay in front in their saved order, then the other 18 ids follow in table order.
  std::vector<int32_t> expected = {510, 501};  // the kept ones first, in saved order
  for (const int32_t id : kSavedIDs) {
    if (id != 510 && id != 501) expected.push_back(id);
  }
  EXPECT_EQ(idsOf(loaded.mGoodsList), expected)
      << "a vanished row, a row outside the saved pages and a repeated id are dropped";
  const Goods* kept = loaded.GetSaveGoods(510);
  EXPECT_EQ(kept->mNum, 3);
  EXPECT_EQ(kept->mLevel, 2);
  EXPECT_EQ(kept->mRestUseNum, 1) << "the saved counters stay";
  EXPECT_FALSE(kept->CanBuy);
  EXPECT_EQ(kept->getName(), "短效药") << "re-linked to its row";
  EXPECT_NE(kept->mPropertyData, nullptr);
  EXPECT_EQ(loaded.GetSaveGoods(501)->GetSellPrice()->getID(), 20001) << "references resolved";
  // Item 500 has no conditions and is at level 0 in a new list. Here init added it, yet it stays
  // at -1 because no activation follows.
  EXPECT_EQ(loaded.GetSaveGoods(500)->mLevel, -1) << "a loaded list is not refreshed";
}

TEST_F(GoodsSystemTest, TheListsSelectByTypeCategoryAndWorld) {
  // 511 keeps a count of 0, which makes the difference between lists that ask for held items and
  // those that do not.
  goodsSys().GetSaveGoods(501)->setNum(2);
  goodsSys().GetSaveGoods(502)->setNum(1);
  goodsSys().GetSaveGoods(510)->setNum(1);

  // The count plays no part here: 511 is listed though none is held. A type of -1 selects the
  // whole list.
  EXPECT_EQ(idsOf(goodsSys().GetSaveGoodsList(1)), (std::vector<int32_t>{510, 511}));
  EXPECT_EQ(goodsSys().GetSaveGoodsList(-1).size(), kSavedIDs.size());

  struct Category {
    int32_t type;
    bool isBag;
    std::vector<int32_t> ids;
  };
  // With isBag set, type 2 loses 511, of which none is held. Item 502 shows that one item can
  // belong to two types. Type -1 returns everything, even with isBag set and counts of 0.
  for (const Category& c : std::vector<Category>{{1, false, {501, 502}},
                                                 {2, false, {502, 510, 511}},
                                                 {2, true, {502, 510}},
                                                 {-1, true, kSavedIDs}}) {
    EXPECT_EQ(idsOf(goodsSys().GetSaveTypeGoodsList(c.type, c.isBag)), c.ids)
        << c.type << " " << c.isBag;
  }

  struct Into {
    int32_t type;
    std::vector<int32_t> ids;
  };
  // Unlike in the two selections above, -1 is no wildcard here and gives an empty list.
  for (const Into& c : std::vector<Into>{{0, {501}}, {1, {502}}, {2, {510}}, {3, {}}, {-1, {}}}) {
    EXPECT_EQ(idsOf(goodsSys().GetTypeInGameGoodsList(c.type)), c.ids) << c.type;
  }

  struct World {
    int32_t id;
    bool qua;
    std::vector<int32_t> ids;
  };
  // The flag splits the goods of a world into two groups: 1002 gives 600 and 601 with it, 500 and
  // 602 without. The source is the definitions, since 600 is not in the saved list, and 601
  // belongs to several worlds.
  for (const World& c : std::vector<World>{{1002, true, {600, 601}},
                                           {1002, false, {500, 602}},
                                           {1001, true, {601, 603}},
                                           {1000, true, {601, 604}}}) {
    EXPECT_EQ(idsOf(goodsSys().GetWoldGoods(c.id, c.qua)), c.ids) << c.id << " " << c.qua;
  }
}

TEST_F(GoodsSystemTest, TheScreensOrderIsHighestBgIconFirstAndEqualNumbersKeepTheirOrder) {
  std::vector<Goods*> all;
  for (const auto& g : goodsSys().mGoodsList) all.push_back(g.get());
  // Backwards, so that a sort that only happened to keep the list's order would show.
  std::vector<Goods*> sorted(all.rbegin(), all.rend());
  GoodsSystem::SortByBgIcon(sorted);
  ASSERT_EQ(sorted.size(), all.size());
  std::map<const Goods*, size_t> place;  // in the list given to the sort
  // The input was reversed, so the last item of the list has place 0 and the first has the highest
  // place.
  for (size_t i = 0; i < all.size(); ++i) place[all[all.size() - 1 - i]] = i;
  std::map<int32_t, int> numbers;
  for (size_t i = 0; i < sorted.size(); ++i) {
    ++numbers[sorted[i]->GetBgIconNumber()];
    if (i == 0) continue;
    const int32_t before = sorted[i - 1]->GetBgIconNumber();
    const int32_t now = sorted[i]->GetBgIconNumber();
    EXPECT_GE(before, now) << "at " << i;
    // Equal numbers must keep the order of the input, so the earlier neighbour needs the smaller
    // place. This makes the sort a stable one.
    if (before == now) {
      EXPECT_LT(place[sorted[i - 1]], place[sorted[i]]) << "equal numbers reordered at " << i;
    }
  }
  // With one number for all goods the descending check could not fail, whatever the sort did.
  EXPECT_GT(numbers.size(), 1u) << "the pack's goods should differ in bgicon";
}

TEST_F(GoodsSystemTest, RunItemsAreNewObjects) {
  // A created item takes its counters from the row, 2 uses for 510, and starts inactive. It shares
  // nothing with the saved 510 checked here by address.
  std::shared_ptr<Goods> created = goodsSys().CreateGoods(510);
  ASSERT_NE(created, nullptr);
  EXPECT_NE(created.get(), goodsSys().GetSaveGoods(510));
  EXPECT_EQ(created->mRestUseNum, 2);
  EXPECT_EQ(created->mRestRoundNum, 0) << "the property row has \"liveRound\"";
  EXPECT_EQ(created->mLevel, -1);

  Goods* saved = goodsSys().GetSaveGoods(501);
  saved->setNum(5);
  // Moves part of the count into a new object: 5 - 2 leaves 3 saved and 2 taken. Taking 4 from
  // those 3 then gives -1.
  std::shared_ptr<Goods> taken = goodsSys().DecGoodsCreate(501, 2);
  EXPECT_EQ(saved->mNum, 3);
  EXPECT_EQ(taken->mNum, 2);
  EXPECT_EQ(taken->mLevel, 0) << "activated by its count";
  goodsSys().DecGoodsCreate(501, 4);
  EXPECT_EQ(saved->mNum, -1) << "no floor";
}

TEST_F(GoodsSystemTest, LookupsReportWhatIsMissing) {
  struct Case {
    const char* name;
    // Filled while the table is built, so every lookup has already run, and logged what it had to,
    // before the loop checks the first message.
    bool found;
    const char* message;  // nullptr: nothing reported
  };
  // The text for a missing definition names getGoodsByID, not the method called. An id of -1
  // stands for no row and is therefore not reported.
  const std::vector<Case> cases = {
      {"definition", goodsSys().getStdGoodsByID(777) != nullptr,
       "GoodsSystem.getGoodsByID 无对应物品:777"},
      {"saved item", goodsSys().GetSaveGoods(600) != nullptr,
       "GoodsSystem.GetSaveGoods 未找到物品! id:600"},
      {"cost", goodsSys().getGoodsBuyByID(98) != nullptr,
       "GoodsSystem.getGoodsBuyByID 无price! id:98"},
      {"price", goodsSys().getGoodsPriceByID(97) != nullptr,
       "GoodsSystem.getGoodsPriceByID 无price! id:97"},
      {"no cost", goodsSys().getGoodsBuyByID(-1) != nullptr, nullptr},
      {"no price", goodsSys().getGoodsPriceByID(-1) != nullptr, nullptr},
      {"condition", goodsSys().getConditionByID(50) != nullptr, nullptr},
      {"quiet saved item", goodsSys().FindSaveGoods(601) != nullptr, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.found) << c.name;
    if (c.message) {
      EXPECT_TRUE(logged(c.message)) << c.name;
    }
  }
  EXPECT_FALSE(logged("id:-1"));
  EXPECT_FALSE(logged("601"));

  EXPECT_EQ(goodsSys().getConditionByID(2)->getID(), 2);
  // 96 has no row: it is skipped without leaving a null entry, and the others keep their order.
  const std::vector<int32_t> ids = {20000, 96, 10003};
  std::vector<int32_t> found;
  for (const GoodsPrice* price : goodsSys().getGoodsPrices(ids)) found.push_back(price->getID());
  EXPECT_EQ(found, (std::vector<int32_t>{20000, 10003}));
  EXPECT_TRUE(goodsSys().getGoodsPrices({}).empty());
}

}  // namespace
}  // namespace tl
