/*
 * Checks how key presses on the terminal front end reach the controls of a scene built in code. A
 * test places nodes, then press() lists the scene into a view, hands the keys to mControls
 * together with that view and runs two frames, after which the test reads clicks, field text,
 * slider values or scroll positions. Keys name controls by the labels in the current view, so the
 * expected shown() lists also say which key belongs to which control. TerminalField adds an input
 * field and a record of its finished edits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/FieldValues.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "terminal/TerminalTestSupport.h"

namespace tl::engine::testing {
namespace {

using ::testing::ElementsAre;
using Kind = TerminalKey::Kind;

using TerminalKeys = TerminalScene;

TEST_F(TerminalKeys, AKeyClicksTheFrontMostControlItNames) {
  button("Ok", "确定", {100, 800, 200, 80});
  button("Cancel", "取消", {400, 800, 200, 80});
  // Under's centre is (200, 540) and Over spans x 150 to 350 at the same height, so Under is
  // listed as plain text and takes no number.
  button("Under", "下面", {100, 500, 200, 80});
  button("Over", "上面", {150, 500, 200, 80});  // in front of Under's centre
  // Half of this button lies outside the masked viewport; it is pressed in the visible half.
  Node& viewport = node("Viewport", {700, 100, 300, 100});
  viewport.addComponent<Mask>();
  // On the canvas the button spans x 550 to 850 and the viewport 700 to 1000, so the part from 700
  // to 850 can be hit. The button's own centre, x 700, lies right on the viewport's edge.
  button("Half", "半边", {-150, 0, 300, 100}, &viewport);

  EXPECT_THAT(shown(), ElementsAre("1:确定", "2:取消", "下面", "3:上面", "4:半边"));
  press({TerminalKey::character('2')});
  press({TerminalKey::character('3'), TerminalKey::character('4')});
  press({TerminalKey::character('9')});  // names nothing
  EXPECT_THAT(mClicks, ElementsAre("Cancel", "Over", "Half"));
}

TEST_F(TerminalKeys, EnterClicksTheButtonThatCoversTheCanvas) {
  Button& area = button("Continue", "", kFullCanvas);
  area.node().getComponent<Image>()->setColor({0, 0, 0, 0});
  text("Hint", "点击继续", {0, 0, 1920, 100}, &area.node());
  button("Bag", "背包", {760, 440, 400, 200});  // over the canvas's centre

  // The covering button answers to Enter instead of a number, so the numbering starts at Bag. It
  // has no label, which leaves nothing after its colon.
  EXPECT_THAT(shown(), ElementsAre("Enter:", "1:背包", "点击继续"));
  press({special(Kind::Enter)});
  EXPECT_THAT(mClicks, ElementsAre("Continue"));
  press({TerminalKey::character('1')});
  EXPECT_THAT(mClicks, ElementsAre("Continue", "Bag"));
}

class TerminalField : public TerminalScene {
 protected:
  // The two texts are created before the field's references to them are set by node name, with the
  // field's own node as context. The text is then cleared, so the first check finds the
  // placeholder on show.
  TerminalField() {
    Node& n = node("Name", {100, 500, 600, 80});
    n.addComponent<Image>();
    mField = &n.addComponent<InputField>();
    text("Text", "", {0, 0, 600, 80}, &n);
    text("Hint", "请输入名字", {0, 0, 600, 80}, &n);
    const FieldContext context{&n};
    auto& registry = mDriver.engine().registry();
    registry.setField("InputField", *mField, "textComponent", "Text", context);
    registry.setField("InputField", *mField, "placeholder", "Hint", context);
    mField->setText("");
    mField->addEndEditListener([this](const std::string& text) { mEnded.push_back(text); });
  }

  InputField* mField = nullptr;
  std::vector<std::string> mEnded;
};

TEST_F(TerminalField, TheEditLineTypesIntoTheField) {
  EXPECT_THAT(shown(), ElementsAre("1:[请输入名字]"));
  typeKeys(U"1张三a");  // "a" goes to the line, not to the windows
  EXPECT_EQ(mControls.status(), "[1] > 张三a_   Enter / Esc");
  press({special(Kind::Backspace), special(Kind::Enter)});
  EXPECT_EQ(mField->text(), "张三");
  EXPECT_FALSE(mDriver.engine().input().getKeyDown(Key::A));
  EXPECT_THAT(shown(), ElementsAre("1:[张三]"));

  // The line now starts from 张三, so it takes two Backspaces to empty it before 李四 is typed.
  typeKeys(U"1");
  EXPECT_EQ(mControls.status(), "[1] > 张三_   Enter / Esc") << "the line opens with the text";
  press({special(Kind::Backspace), special(Kind::Backspace)});
  typeKeys(U"李四");
  press({special(Kind::Enter)});
  EXPECT_EQ(mField->text(), "李四") << "the old text is replaced";

  // The 1 opens the line on 李四 and the new characters go after it. Escape drops the edit without
  // an end-edit call, so mEnded keeps the two entries made by Enter.
  typeKeys(U"1王五");
  press({special(Kind::Escape)});
  EXPECT_EQ(mField->text(), "李四") << "Escape cancels";
  EXPECT_EQ(mControls.status(), "");
  EXPECT_THAT(mEnded, ElementsAre("张三", "李四"));
  EXPECT_EQ(mDriver.engine().pointer().focus(), nullptr) << "Enter ended the edit";
}

TEST_F(TerminalKeys, PlusAndMinusStepTheSelectedSlider) {
  struct Case {
    bool whole;
    float max;
    float start;
    float expected;  // after +, +, -
  };
  // Whole numbers step by 1: 5 goes 6, 7, 6. The range 0 to 1 steps by a tenth: 0.5 goes 0.6, 0.7,
  // 0.6. At the maximum both pluses leave 10 as it is, and the minus gives 9.
  const Case cases[] = {{true, 10, 5, 6}, {false, 1, 0.5f, 0.6f}, {true, 10, 10, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // Removes the previous case's nodes, from the last root down so that the indices still to
    // visit stay valid. A frame runs before the next slider is built, so that key 1 names the new
    // one.
    for (size_t i = scene().rootCount(); i > 0; --i) scene().root(i - 1)->destroy();
    mDriver.step();
    Slider& slider = node("Volume", {100, 300, 400, 40}).addComponent<Slider>();
    slider.setWholeNumbers(c.whole);
    slider.setMaxValue(c.max);
    slider.setValue(c.start);
    typeKeys(U"1++-");
    EXPECT_NEAR(slider.value(), c.expected, 1e-4);
    typeKeys(U"x+");  // another key closes the slider
    EXPECT_NEAR(slider.value(), c.expected, 1e-4);
  }
}

TEST_F(TerminalKeys, TheKeysWindowsPollReachTheEngine) {
  struct Case {
    TerminalKey key;
    Key engineKey;
  };
  const Case cases[] = {
      {TerminalKey::character('a'), Key::A},     {TerminalKey::character('D'), Key::D},
      {TerminalKey::character(' '), Key::Space}, {special(Kind::Escape), Key::Escape},
      {special(Kind::Home), Key::Home},          {special(Kind::Menu), Key::Menu},
      {special(Kind::Left), Key::Left},          {special(Kind::Down), Key::Down},
  };
  const Input& input = mDriver.engine().input();
  for (const Case& c : cases) {
    SCOPED_TRACE(keyName(c.engineKey));
    // press() would run two frames, but the down state has to be read between them, so the steps
    // are spelled out. The view is refreshed first because mControls.press reads the key against
    // it; the first deliver() brings the key down, the second brings the held-back release.
    view();
    mControls.press(c.key, mView);
    deliver();
    EXPECT_TRUE(input.getKeyDown(c.engineKey));
    EXPECT_TRUE(input.getKey(c.engineKey)) << "held until the next frame";
    deliver();
    EXPECT_TRUE(input.getKeyUp(c.engineKey));
    EXPECT_FALSE(input.getKey(c.engineKey));
  }
}

TEST_F(TerminalKeys, PagesScrollWithinTheLines) {
  mControls.fitScroll(25, 10);
  press({special(Kind::PageDown), special(Kind::PageDown)});
  mControls.fitScroll(25, 10);
  EXPECT_EQ(mControls.firstLine(), 15) << "the last page is full";
  press({special(Kind::PageUp)});
  mControls.fitScroll(25, 10);
  EXPECT_EQ(mControls.firstLine(), 5);
  mControls.fitScroll(8, 10);
  EXPECT_EQ(mControls.firstLine(), 0) << "lines that fit do not scroll";
}

TEST_F(TerminalKeys, AtTheEndOfTheLinesPagesTurnTheFrontMostScrollView) {
  // A story log: eight paragraphs of 100 units in a view 300 high, showing the last ones.
  Node& log = node("Log", {200, 200, 800, 300});
  log.addComponent<Image>();
  ScrollView& scroll = log.addComponent<ScrollView>();
  log.addComponent<Mask>();
  Node& content = node("Content", {0, 0, 800, 800}, &log);
  scroll.setContent(&content);
  // Para0 lies at the top, y 700, and Para7 at the bottom, y 0. With the content at offset 0 the
  // view shows y 0 to 300, which holds paragraphs 5 to 7.
  for (int i = 0; i < 8; ++i)
    text("Para" + std::to_string(i), "第" + std::to_string(i) + "段",
         {0, 700.f - 100.f * static_cast<float>(i), 800, 100}, &content);
  mDriver.step();
  const auto before = content.layout().mAnchoredPosition.y;
  EXPECT_THAT(shown(), ElementsAre("第5段", "第6段", "第7段"));

  mControls.fitScroll(3, 10);  // everything fits on the terminal
  press({special(Kind::PageUp)});
  EXPECT_LT(content.layout().mAnchoredPosition.y, before) << "the log moved towards its start";
  // A page is shorter than the view: moving by the full 300 units would have put 第2段 first.
  EXPECT_EQ(shown().front(), "第3段");
  press({special(Kind::PageDown)});
  EXPECT_FLOAT_EQ(content.layout().mAnchoredPosition.y, before);

  mControls.fitScroll(25, 10);  // lines to page through first
  press({special(Kind::PageDown)});
  EXPECT_FLOAT_EQ(content.layout().mAnchoredPosition.y, before);
}

}  // namespace
}  // namespace tl::engine::testing
