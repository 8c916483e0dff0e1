/*
 * Tests a scrolling list that shows a long run of numbers with only five item nodes, renumbering
 * them as the content moves. EndlessList builds the list from its template and lets it settle. The
 * tests then drag it in small moves and read the numbers and item scales back from the nodes.
 */
#include "ui/AdsorbScrollPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppClasses.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/TestDriver.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "ui/UiClasses.h"

namespace tl {
namespace {

// Five items of 100 units in a view 300 wide, numbered up to 20.
struct EndlessList {
  engine::TestDriver driver{std::filesystem::path(TL_TEST_DIR) / "Resources",
                            [](engine::Engine& e) {
                              // The classes have to be registered before the template is built,
                              // because the template refers to them by name.
                              registerAppClasses(e.registry());
                              registerUiClasses(e.registry());
                              e.instantiate("Prefab/UI/Obj/EndlessList");
                            }};
  EndlessList() { driver.advance(0.3); }

  engine::ScrollView& view() { return driver.control<engine::ScrollView>("EndlessList"); }
  AdsorbScrollPanel& panel() { return driver.control<AdsorbScrollPanel>("EndlessList"); }
  // The numbers the items show, in child order.
  std::vector<int> shown() {
    std::vector<int> out;
    const engine::Node& content = driver.get("EndlessList/View/Content");
    for (size_t i = 0; i < content.childCount(); ++i)
      out.push_back(std::stoi(
          content.child(i)->findChild("ShowImageID")->getComponent<engine::Text>()->text()));
    return out;
  }
  void drag(float by, int times) {
    for (int i = 0; i < times; ++i) {
      // A step after every move lets the panel react before the next one, so a long drag reaches
      // it as many small shifts.
      view().moveContentBy({by, 0});
      driver.step();
    }
  }
};

TEST(AdsorbScrollPanel, ItemsStartNumberedAndSmall) {
  EndlessList l;
  EXPECT_EQ(l.shown(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(l.panel().indeximage, 5);
  EXPECT_FLOAT_EQ(l.driver.get("EndlessList/View/Content/Item3").localScale().x, 0.8f);
}

TEST(AdsorbScrollPanel, DraggingLeftRecyclesUpToTheLastNumberAndBackRightRestoresTheStart) {
  EndlessList l;
  // Asks for 3000 units, although 20 items of 100 are only 2000 wide, so the list must also stop
  // at its last number. indeximage then stands one past the highest number shown.
  l.drag(-50, 60);
  EXPECT_EQ(l.shown(), (std::vector<int>{15, 16, 17, 18, 19}));
  EXPECT_EQ(l.panel().indeximage, 20);

  l.drag(50, 60);
  EXPECT_EQ(l.shown(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(l.panel().indeximage, 5);
}

TEST(AdsorbScrollPanel, TheCentredItemIsShownLarger) {
  EndlessList l;
  l.drag(-100, 2);
  for (int i = 0; i < 5; ++i) {
    const auto& item = l.driver.get("EndlessList/View/Content/Item" + std::to_string(i));
    EXPECT_FLOAT_EQ(item.localScale().x, i == 2 ? 1.2f : 0.8f) << i;
  }
}

}  // namespace
}  // namespace tl
