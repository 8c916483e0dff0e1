/*
 * Feeds JSON templates through the engine and checks what reaches the components. Each test writes
 * a template into a temporary resource folder, builds a TestDriver on it, instantiates the
 * template by its path without the extension, and then reads the typed components back by node
 * path. The first template holds values that must load without a log entry; the second holds
 * values the loader must refuse, one message for each. Component classes that the engine does not
 * know itself have to be registered before a template that names them is instantiated.
 */
#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineTestSupport.h"
#include "engine/TestDriver.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace tl::engine {
namespace {

// A game component with fields of the controls' own kinds, registered by member as the game's
// classes do.
class Tip : public Component {
 public:
  AnimationCurve mAlphaCurve;
  Padding mMargin;
  // The template sets LowerRight, so the check on this member cannot pass on the default alone.
  Alignment mCorner = Alignment::UpperLeft;
};

// Node references inside the template are written from the root node without its name:
// "Log/View/Content" here is the node that the test finds as "Gallery/Log/View/Content". A
// reference may name the component's own node ("Ok"), an ancestor ("Tabs" from the toggle) or a
// descendant that is declared further down in the JSON (the scroll view's content).
constexpr const char* kGallery = R"({
  "name": "Gallery", "anchorMin": [0, 0], "anchorMax": [1, 1],
  "components": [
    {"class": "VerticalLayoutGroup", "fields": {"padding": [1, 2, 3, 4], "spacing": 6,
      "childAlignment": "MiddleCenter", "childControlWidth": false, "childForceExpandHeight": true}},
    {"class": "Tip", "fields": {"mAlphaCurve": {"tangents": "Linear", "keys": [[0, 1], [1, 0]]},
      "mMargin": [5, 6, 7, 8], "mCorner": "LowerRight"}}],
  "children": [
    {"name": "Title", "components": [{"class": "Text", "fields": {"text": "<color=red>标题</color>",
      "fontSize": 40, "alignment": "UpperCenter", "wrap": false, "lineSpacing": 1.5,
      "letterSpacing": 3, "outline": true, "outlineColor": "#ff0000", "outlineDistance": 2}},
      {"class": "LayoutElement", "fields": {"minHeight": 50, "flexibleWidth": 2}}]},
    {"name": "Panel", "components": [{"class": "Image", "fields": {"sprite": "Atlas/UI/UI|Panel",
      "type": "Sliced", "border": [8, 8, 8, 8], "color": "#20304080"}}]},
    {"name": "Ok", "components": [{"class": "Image"}, {"class": "Button", "fields": {
      "interactable": false, "transition": "None", "targetGraphic": "Ok",
      "pressedColor": [0.5, 0.5, 0.5]}}]},
    {"name": "Tabs", "components": [{"class": "ToggleGroup", "fields": {"allowSwitchOff": true}},
      {"class": "HorizontalLayoutGroup"}],
     "children": [{"name": "Sound", "components": [{"class": "Toggle", "fields": {
       "isOn": true, "group": "Tabs"}}]}]},
    {"name": "Code", "components": [{"class": "InputField", "fields": {
      "text": "ABC", "characterLimit": 8, "contentType": "Alphanumeric"}}]},
    {"name": "Volume", "components": [{"class": "Slider", "fields": {
      "minValue": 0, "maxValue": 10, "value": 12, "wholeNumbers": true,
      "direction": "BottomToTop"}}]},
    {"name": "Log", "components": [{"class": "ScrollView", "fields": {
      "content": "Log/View/Content", "viewport": "Log/View", "horizontal": false,
      "movementType": "Unrestricted", "scrollSensitivity": 60}}],
     "children": [{"name": "View", "components": [{"class": "Mask"}],
       "children": [{"name": "Content", "components": [
         {"class": "ContentSizeFitter", "fields": {"horizontalFit": "MinSize",
          "verticalFit": "PreferredSize"}}]}]}]}
  ]
})";

TEST(ControlTemplates, EveryControlLoadsItsFieldsByName) {
  const auto root = testing::freshFolder("control_templates");
  testing::writeFile(root / "Prefab/Gallery.json", kGallery);
  // The setup callback makes Tip known to the registry by name, so that the loader can create it
  // and map its three field names to members.
  TestDriver driver(root, [](Engine& engine) {
    engine.registry()
        .add<Tip>("Tip")
        .field("mAlphaCurve", &Tip::mAlphaCurve)
        .field("mMargin", &Tip::mMargin)
        .field("mCorner", &Tip::mCorner);
  });
  // A fatal assertion, because every lookup below needs the nodes of the template.
  ASSERT_TRUE(driver.engine().instantiate("Prefab/Gallery"));
  // Turns each log entry into a failure with its own text, so that a rejected class or field is
  // named directly and not only seen as a wrong value further down.
  for (const auto& e : driver.log().entries()) ADD_FAILURE() << e.message;

  const auto& group = driver.control<VerticalLayoutGroup>("Gallery");
  // The four numbers are left, right, top, bottom.
  EXPECT_EQ(group.mPadding, (Padding{1, 2, 3, 4}));
  EXPECT_EQ(group.mChildAlignment, Alignment::MiddleCenter);
  EXPECT_FALSE(group.mChildControlWidth);
  EXPECT_TRUE(group.mChildForceExpandHeight);
  const auto& tip = driver.control<Tip>("Gallery");
  // Two keys with linear tangents go from 1 at time 0 to 0 at time 1, so at 0.25 the curve gives 1
  // - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(tip.mAlphaCurve.evaluate(0.25f), 0.75f);
  EXPECT_EQ(tip.mMargin, (Padding{5, 6, 7, 8}));
  EXPECT_EQ(tip.mCorner, Alignment::LowerRight);

  const auto& title = driver.control<Text>("Gallery/Title");
  // The colour tag is parsed away: one run is left, holding the bare text and red with full alpha.
  EXPECT_EQ(title.runs(), (std::vector<TextRun>{{"标题", {1, 0, 0, 1}}}));
  EXPECT_EQ(title.alignment(), Alignment::UpperCenter);
  EXPECT_FALSE(title.wrap());
  EXPECT_FLOAT_EQ(title.lineSpacing(), 1.5f);
  EXPECT_FLOAT_EQ(title.letterSpacing(), 3);
  EXPECT_TRUE(title.outline());
  // "#ff0000" carries no alpha digits and loads as opaque.
  EXPECT_EQ(title.outlineColor(), (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(title.outlineDistance(), 2);
  EXPECT_FLOAT_EQ(driver.control<LayoutElement>("Gallery/Title").mFlexibleWidth, 2);
  const auto& panel = driver.control<Image>("Gallery/Panel");
  EXPECT_EQ(panel.type(), ImageType::Sliced);
  EXPECT_EQ(panel.border(), (ImageBorder{8, 8, 8, 8}));
  // The last two digits of "#20304080" are the alpha: 0x80 is 128 of 255.
  EXPECT_FLOAT_EQ(panel.color().a, 128.0f / 255);
  const auto& ok = driver.control<Button>("Gallery/Ok");
  EXPECT_FALSE(ok.interactable());
  EXPECT_EQ(ok.mTransition, Transition::None);
  // The field names a node, but the button keeps a pointer to the Image component on that node.
  EXPECT_EQ(ok.targetGraphic(), driver.get("Gallery/Ok").getComponent<Image>());
  EXPECT_TRUE(driver.control<ToggleGroup>("Gallery/Tabs").allowSwitchOff());
  // Compares addresses: the toggle must point at the very group on its parent node, not at an
  // equal one.
  EXPECT_EQ(driver.control<Toggle>("Gallery/Tabs/Sound").group(),
            &driver.control<ToggleGroup>("Gallery/Tabs"));
  const auto& code = driver.control<InputField>("Gallery/Code");
  EXPECT_EQ(code.contentType(), ContentType::Alphanumeric);
  EXPECT_EQ(code.characterLimit(), 8);
  const auto& volume = driver.control<Slider>("Gallery/Volume");
  EXPECT_FLOAT_EQ(volume.value(), 10) << "the template's value is kept in the range";
  EXPECT_EQ(volume.direction(), SliderDirection::BottomToTop);
  const auto& log = driver.control<ScrollView>("Gallery/Log");
  // Both references lead to children of the node that holds the component, so they can only be
  // resolved once those children exist.
  EXPECT_EQ(log.content(), driver.find("Gallery/Log/View/Content"));
  EXPECT_EQ(log.viewport(), driver.find("Gallery/Log/View"));
  EXPECT_EQ(log.mMovementType, MovementType::Unrestricted);
  EXPECT_FLOAT_EQ(log.mScrollSensitivity, 60);
  EXPECT_EQ(driver.control<ContentSizeFitter>("Gallery/Log/View/Content").mHorizontalFit,
            FitMode::MinSize);
}

TEST(ControlTemplates, BadValuesAreLoggedWithTheField) {
  // A folder name of its own keeps the two tests from emptying or reading each other's files.
  const auto root = testing::freshFolder("control_templates_bad");
  // Five bad values of different sorts: two names outside their enum ("Tiled", "Middle"), a border
  // with two numbers where four are needed, a string in place of the padding list, and a number in
  // place of an enum name.
  testing::writeFile(root / "Prefab/Bad.json", R"({"name": "Bad", "components": [
      {"class": "Image", "fields": {"type": "Tiled", "border": [1, 2]}},
      {"class": "VerticalLayoutGroup", "fields": {"childAlignment": "Middle", "padding": "4"}},
      {"class": "Slider", "fields": {"direction": 2}}]})");
  TestDriver driver(root);
  // Instantiating still succeeds, since a bad field value costs only that field and not the whole
  // template.
  ASSERT_TRUE(driver.engine().instantiate("Prefab/Bad"));
  // Each text starts with class and field, which is how the author of a template finds the bad
  // value. The lists of names may go on after the part given here, as a message only has to
  // contain it. Border and padding use different orders: left, bottom, right, top against left,
  // right, top, bottom.
  const char* expected[] = {
      "Image.type: expected one of \"Simple\", \"Sliced\", \"Filled\"",
      "Image.border: expected [left, bottom, right, top]",
      "VerticalLayoutGroup.childAlignment: expected one of \"UpperLeft\"",
      "VerticalLayoutGroup.padding: expected [left, right, top, bottom]",
      "Slider.direction: expected one of \"LeftToRight\"",
  };
  for (const char* message : expected) EXPECT_TRUE(driver.log().contains(message)) << message;
  EXPECT_EQ(driver.control<Image>("Bad").type(), ImageType::Simple) << "a bad value is skipped";
}

}  // namespace
}  // namespace tl::engine
