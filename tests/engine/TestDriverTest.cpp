#include <gtest/gtest.h>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/EngineTestSupport.h"
#include "engine/HeadlessBackends.h"
#include "engine/TestDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tl::engine {
namespace {

// A tiny screen class the way the game writes them: it binds its button at its first frame and
// watches the keyboard in the fixed step.
class CounterPanel : public Component {
 public:
  Handle<Text> mTitle;
  Handle<Button> mAdd;
  int mEscapes = 0;

 protected:
  // The handler captures the panel itself, so the panel has to live as long as the button; here
  // the button is on a child of the panel's node.
  void onStart() override {
    if (Button* add = mAdd.get())
      add->addListener([this] { mTitle.get()->setText(std::to_string(++mCount)); });
  }
  // A press has to stay visible until a fixed step runs and must not be counted again in the next
  // one, which is what mEscapes shows.
  void fixedUpdate() override {
    if (engine().input().getKeyDown(Key::Escape)) ++mEscapes;
  }

 private:
  int mCount = 0;
};

// Takes typed text once it has the focus.
class NameField : public Component, public PointerTarget, public TextInputHandler {
 public:
  std::string mTyped;
  // Makes the field a target for the pointer, which is how it can get the focus before text
  // arrives.
  bool catchesPointer() const override { return true; }
  // Appends, so text that arrives in several pieces still adds up.
  void onTextInput(std::string_view utf8) override { mTyped += utf8; }
};

// The label fills the button and is a raycast target itself, so a click on "Add" meets the label
// first and must still press the button on its parent. "Cover" starts inactive and gets in the way
// only when the test turns it on.
constexpr const char* kCounter = R"({
  "name": "Counter", "anchorMin": [0, 0], "anchorMax": [1, 1],
  "components": [{"class": "CounterPanel", "fields": {"mTitle": "Title", "mAdd": "Add"}}],
  "children": [
    {"name": "Title", "anchoredPosition": [0, 300], "sizeDelta": [400, 60],
     "components": [{"class": "Text", "fields": {"text": "0"}}]},
    {"name": "Add", "sizeDelta": [200, 80],
     "components": [{"class": "Image", "fields": {"sprite": "Atlas/UI/UI|Button"}}, {"class": "Button"}],
     "children": [{"name": "Label", "anchorMin": [0, 0], "anchorMax": [1, 1],
                   "components": [{"class": "Text", "fields": {"text": "+1", "raycastTarget": true}}]}]},
    {"name": "Name", "anchoredPosition": [0, -200], "sizeDelta": [400, 60],
     "components": [{"class": "NameField"}]},
    {"name": "Cover", "active": false, "anchorMin": [0, 0], "anchorMax": [1, 1],
     "components": [{"class": "Image"}]}
  ]
})";

void startCounter(Engine& engine) {
  // Both classes must be known before the template is instantiated, or their components would be
  // left out.
  engine.registry()
      .add<CounterPanel>("CounterPanel")
      .field("mTitle", &CounterPanel::mTitle)
      .field("mAdd", &CounterPanel::mAdd);
  engine.registry().add<NameField>("NameField");
  engine.instantiate("Prefab/UI/Counter");
}

TEST(TestDriver, PlaysATinyScreenEndToEnd) {
  const auto root = testing::freshFolder("driver");
  testing::writeFile(root / "Prefab/UI/Counter.json", kCounter);
  // The driver replaces the global clock; the address kept here shows both that it was replaced
  // and that it was put back.
  const Clock* systemClock = &wallClock();
  std::filesystem::path data;
  {
    // The enclosing block ends the driver's life before the last checks, which look at what its
    // destructor leaves behind.
    TestDriver driver(root, startCounter);
    data = driver.dataFolder();
    EXPECT_TRUE(std::filesystem::is_empty(data));
    EXPECT_EQ(dataFolder(), data);
    EXPECT_NE(&wallClock(), systemClock);

    // The first frame runs onStart, which connects the button to the counter.
    driver.step();
    EXPECT_EQ(driver.text("Counter/Title"), "0");
    driver.click("Counter/Add");
    driver.click("Counter/Add");
    EXPECT_EQ(driver.text("Counter/Title"), "2");

    driver.typeText("Counter/Name", "小明");
    EXPECT_EQ(driver.get("Counter/Name").getComponent<NameField>()->mTyped, "小明");

    driver.pressKey(Key::Escape);
    // Several frames after a single press must still count one Escape.
    driver.step(3);
    EXPECT_EQ(driver.get("Counter").getComponent<CounterPanel>()->mEscapes, 1);

    driver.get("Counter/Cover").setActive(true);
    // Caught by hand because the wording matters too: the message has to name the node that was in
    // the way.
    try {
      driver.click("Counter/Add");
      ADD_FAILURE() << "a covered button was clicked";
    } catch (const TestDriverError& e) {
      EXPECT_NE(std::string(e.what()).find("reaches \"Counter/Cover\", which does not take it"),
                std::string::npos)
          << e.what();
    }
    EXPECT_THROW(driver.click("Counter/Title"), TestDriverError) << "covered and no button";
    EXPECT_THROW(driver.text("Counter/Nowhere"), TestDriverError);
    // The node exists, but its text belongs to the "Label" child and not to the button's own node.
    EXPECT_THROW(driver.text("Counter/Add"), TestDriverError);
    // The refused clicks must not have reached the counter.
    EXPECT_EQ(driver.text("Counter/Title"), "2");

    const double before = driver.engine().time().time();
    driver.advance(1.0);
    EXPECT_NEAR(driver.engine().time().time() - before, 1.0, 1e-4);
    // Refused actions are reported by the exception alone and leave nothing in the log.
    EXPECT_TRUE(driver.log().entries().empty());
  }
  EXPECT_FALSE(std::filesystem::exists(data)) << "the data folder goes with the driver";
  EXPECT_EQ(&wallClock(), systemClock);
}

TEST(TestDriver, HeadlessBackendsAnswerNeutrally) {
  TestDriver driver("");
  Engine& engine = driver.engine();
  EXPECT_EQ(engine.renderer().screenWidth(), 1920);
  EXPECT_EQ(engine.renderer().screenHeight(), 1080);
  driver.step(2);
  // One frame is rendered for each step. The cast is to a reference, so it throws if the driver
  // used another renderer.
  EXPECT_EQ(dynamic_cast<HeadlessRenderer&>(engine.renderer()).framesRendered(), 2);
  AudioClip theme{"Audio/Music/Theme", {}, AudioFormat::Ogg};
  engine.audio().playMusic(theme, true);
  // A volume above 1 is clamped to 1.
  engine.audio().setMusicVolume(3);
  EXPECT_EQ(driver.audio().music(), "Audio/Music/Theme");
  EXPECT_FLOAT_EQ(driver.audio().musicVolume(), 1);
  EXPECT_TRUE(makeBackends("none").has_value());
  // An unknown name gives an empty result and a log message, which reaches this driver's log even
  // though makeBackends is a free function.
  EXPECT_FALSE(makeBackends("sdl-that-is-not-there").has_value());
  EXPECT_TRUE(driver.log().contains("no front end named \"sdl-that-is-not-there\""));
}

}  // namespace
}  // namespace tl::engine
