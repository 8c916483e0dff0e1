/*
 * Creates prompts through ActorMgr and BaseUIMgr, moves the driver's clock, and reads back state,
 * opacity, position, height and text. A prompt is followed from FREE through NORMAL to sleep, and
 * the next prompt is then expected to be the same object with its faded look, offset and stretched
 * height undone. Further tests cover prompts laid out as a column and the failure when the layer
 * they belong on is absent. Each test builds its own driver, so boxes and timings from one do not
 * reach another.
 */
#include "app/PromptBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ActorMgr.h"
#include "app/AppClasses.h"
#include "app/AppTestSupport.h"
#include "app/BaseActorMgr.h"
#include "app/BaseResTools.h"
#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/TestDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseUIMgr.h"
#include "ui/UiClasses.h"

namespace tl {
namespace {

// The application with the fixture's user interface (the application object steps the actors);
// its prompt box fades linearly over one second while rising 100 units.
struct Tips {
  testing::AppDriver driver{[](engine::Engine& e) {
    registerUiClasses(e.registry());
    e.instantiate("Prefab/UIRoot");
  }};
  // One frame runs before a test creates its first prompt, so the layers from UIRoot have had
  // their start.
  Tips() { driver.step(); }

  static float alpha(const PromptBox& box) {
    return box.node().getComponent<engine::Image>()->color().a;
  }
  static std::string text(const PromptBox& box) { return box.mContent.get()->text(); }
};

TEST(PromptBox, StaysStillThenRisesFadesAndReturnsToThePool) {
  Tips t;
  PromptBox* box = ActorMgr::createPromptBox("金币不足", false, 1);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Tips::text(*box), "金币不足");
  EXPECT_EQ(box->node().parent()->name(), "UINearest");

  // At 0.9 s the box is still in its hold, which ends about one second after creation, so opacity
  // and position must be untouched.
  t.driver.advance(0.9);
  EXPECT_TRUE(box->isState("FREE"));
  EXPECT_FLOAT_EQ(Tips::alpha(*box), 1);
  EXPECT_FLOAT_EQ(box->node().layout().mAnchoredPosition.y, 0);

  // 0.9 + 0.6 = 1.5 s in total. Half of the one-second fade gives alpha 0.5 and half of the
  // 100-unit rise gives y 50; the tolerances absorb where the frame boundaries fall.
  t.driver.advance(0.6);  // 0.5 s into the rise
  EXPECT_TRUE(box->isState("NORMAL"));
  EXPECT_NEAR(Tips::alpha(*box), 0.5f, 0.05f);
  EXPECT_NEAR(box->node().layout().mAnchoredPosition.y, 50, 5);
  EXPECT_FLOAT_EQ(box->mContent.get()->color().a, Tips::alpha(*box));

  // The total is now 2.1 s, just past the end of hold plus fade at 2 s. The box sleeps and its
  // node is inactive, but the object still exists, so the pointer may be read.
  t.driver.advance(0.6);
  EXPECT_TRUE(box->isSleep());
  EXPECT_FALSE(box->node().activeSelf());
}

TEST(PromptBox, ALaterTipReusesTheFadedBoxOpaqueAndInPlace) {
  Tips t;
  PromptBox* first = ActorMgr::createPromptBox("体力不足", false, 1);
  ASSERT_NE(first, nullptr);
  t.driver.advance(2.2);
  ASSERT_TRUE(first->isSleep());

  PromptBox* second = ActorMgr::createPromptBox("生存点不足", false, 1);
  // Pointer equality proves the reuse. The checks below it matter because the box went to sleep
  // transparent and 100 units up.
  EXPECT_EQ(second, first);
  EXPECT_TRUE(second->isState("FREE"));
  EXPECT_FLOAT_EQ(Tips::alpha(*second), 1);
  EXPECT_FLOAT_EQ(second->node().layout().mAnchoredPosition.y, 0);
  EXPECT_EQ(Tips::text(*second), "生存点不足");
}

TEST(PromptBox, ALongMessageWrapsInATallerBoxAndTheNextTipGetsTheTemplateHeight) {
  Tips t;
  std::string longText;
  for (int i = 0; i < 12; ++i) longText += "游戏数据未完整读取，";
  PromptBox* box = ActorMgr::createPromptBox(longText, false, 1);
  ASSERT_NE(box, nullptr);
  const engine::Text& content = *box->mContent.get();
  const float width = box->node().layout().mSizeDelta.x;
  ASSERT_GT(content.preferredWidth(), width);  // the fixture's message needs several lines
  // The width stays fixed and the height follows the text wrapped at that width, so the expected
  // value is computed from the same Text rather than written as a number.
  EXPECT_FLOAT_EQ(box->node().layout().mSizeDelta.y, content.preferredHeight(width));
  EXPECT_GT(box->node().layout().mSizeDelta.y, 100);

  t.driver.advance(2.2);
  ASSERT_TRUE(box->isSleep());
  PromptBox* next = ActorMgr::createPromptBox("金币不足", false, 1);
  ASSERT_EQ(next, box);
  // 100 is the template's height; without a reset the short tip would inherit the tall box of the
  // long message.
  EXPECT_FLOAT_EQ(next->node().layout().mSizeDelta.y, 100);
}

TEST(PromptBox, TipsGoThroughTheWindowManager) {
  Tips t;
  PromptBox* box = BaseUIMgr::Ins()->showTips("货币不足", 1);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Tips::text(*box), "货币不足");
  // Three texts with a count of 2 add two boxes, which with the one from the first tip makes the 3
  // children expected below.
  BaseUIMgr::Ins()->showTips({"金币+10", "钻石+1", "多余"}, 2, 1);
  EXPECT_EQ(BaseUIMgr::Ins()->GetTrans("UINearest")->childCount(), 3u);
}

TEST(PromptBox, SeveralTipsStandInOneColumnAtAnEvenStep) {
  struct Case {
    int count;
    std::vector<float> ys;
  };
  // Neighbours are 172 apart. An odd count is centred on 0, as in 172, 0, -172; an even count
  // starts at 172 * (count / 2 + 0.5), so 2 boxes start at 258 and 4 at 430.
  const Case cases[] = {
      {1, {0}},
      {2, {258, 86}},
      {3, {172, 0, -172}},
      {4, {430, 258, 86, -86}},
  };
  for (const auto& c : cases) {
    Tips t;
    std::vector<std::string> texts;
    for (int i = 0; i < c.count; ++i) texts.push_back("奖励" + std::to_string(i));
    ActorMgr::createPromptBox(texts, c.count, 1);
    const engine::Node* layer = BaseUIMgr::Ins()->GetTrans("UINearest");
    ASSERT_EQ(layer->childCount(), static_cast<size_t>(c.count));
    for (int i = 0; i < c.count; ++i) {
      const engine::Node* box = layer->child(i);
      EXPECT_FLOAT_EQ(box->layout().mAnchoredPosition.y, c.ys[i]) << c.count << " boxes, #" << i;
      EXPECT_EQ(box->getComponent<PromptBox>()->mContent.get()->text(), texts[i]);
    }
  }
}

// UIRoot is deliberately not instantiated, so UINearest does not exist. The managers' process-wide
// state is cleared first, or a layer left by an earlier test could be found.
TEST(PromptBox, AMissingLayerIsReported) {
  engine::TestDriver driver(std::filesystem::path(TL_TEST_DIR) / "Resources",
                            [](engine::Engine& e) {
                              BaseActorMgr::clear(false);
                              BaseResTools::clear();
                              registerAppClasses(e.registry());
                              registerUiClasses(e.registry());
                            });
  EXPECT_EQ(ActorMgr::createPromptBox("无处可放", false, 1), nullptr);
  EXPECT_TRUE(driver.log().contains("ActorMgr.createPromptBox: there is no layer UINearest"));
}

}  // namespace
}  // namespace tl
