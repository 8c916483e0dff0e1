// The hero picker that the world tables' show-window events open: one card per unlocked hero;
// picking one makes it the current hero, which the world chooser behind then shows.
#include <gtest/gtest.h>

#include <string>

#include "data/GlobalData.h"
#include "data/HeroData.h"
#include "ui/setup/SetupTestSupport.h"

namespace tl {
namespace {

using testing::kChooser;
using testing::kMiddle;
using testing::SetupGame;

// The trailing slash lets card names be appended directly; it has to be cut off to reach the
// list's own node.
const std::string kHeroes = kMiddle + "ChangePUI/Hero/List/View/Content/";

TEST(HeroPicker, ListsTheUnlockedHeroesAndPickingOneMakesItCurrent) {
  SetupGame s;
  // Hero 2 is locked in a fresh game, as the second test relies on, so it is unlocked before the
  // picker builds its cards.
  s.data().GetHero(2)->mUnLock = true;
  s.openChooser();
  ASSERT_NE(BaseUIMgr::Ins()->addWindowToMiddleLayer(UINames::ChangeP_UI, -1), nullptr);
  s.game().step(2);

  // The child count includes the placeholder: two unlocked heroes make three children.
  const engine::Node& content = s.game().get(kHeroes.substr(0, kHeroes.size() - 1));
  ASSERT_EQ(content.childCount(), 3u);
  EXPECT_EQ(content.child(0)->name(), "HeroChangeItem_1");
  EXPECT_EQ(content.child(1)->name(), "HeroChangeItem_2");
  EXPECT_EQ(content.child(2)->name(), "NUll") << "the placeholder stays last";
  EXPECT_EQ(s.text(kHeroes + "HeroChangeItem_2/Name"), "测试英雄乙");
  EXPECT_EQ(s.text(kHeroes + "HeroChangeItem_2/Body/Text"), "12");
  EXPECT_EQ(s.text(kHeroes + "HeroChangeItem_2/Luck/Text"), "3");

  s.click(kHeroes + "HeroChangeItem_2/Change");
  s.game().step();
  // Both sides are pointers, so the current hero must be the same object as hero 2 in the global
  // data.
  EXPECT_EQ(s.data().GetCurHero(), s.data().GetHero(2));
  EXPECT_FALSE(s.open(UINames::ChangeP_UI));
  // The chooser was opened before the picker and is not reopened, so it has to refresh its hero
  // panel by itself.
  EXPECT_EQ(s.text(kChooser + "ChoosePlayer/Name"), "测试英雄乙");
  EXPECT_EQ(s.text(kChooser + "ChoosePlayer/Body/Text"), "12");
}

TEST(HeroPicker, LockedHeroesAreLeftOutAndBackCloses) {
  SetupGame s;
  // The picker is opened here without the world chooser behind it.
  ASSERT_NE(BaseUIMgr::Ins()->addWindowToMiddleLayer(UINames::ChangeP_UI, -1), nullptr);
  s.game().step(2);
  EXPECT_NE(s.game().find(kHeroes + "HeroChangeItem_1"), nullptr);
  EXPECT_EQ(s.game().find(kHeroes + "HeroChangeItem_2"), nullptr);
  s.click(kMiddle + "ChangePUI/Btn_Back");
  s.game().step();
  EXPECT_FALSE(s.open(UINames::ChangeP_UI));
}

}  // namespace
}  // namespace tl
