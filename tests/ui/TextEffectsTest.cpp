/*
 * Loads four small nodes from a JSON template and checks what TextSpacing and OutlineText do to
 * the Text beside them. The template is written to a fresh folder, the driver instantiates it, and
 * one step lets the effects start before anything is measured. Results are read as letter
 * positions and widths from the laid-out text, with the plain node as the unaffected comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineTestSupport.h"
#include "engine/TestDriver.h"
#include "engine/ui/Text.h"
#include "ui/OutlineText.h"
#include "ui/TextSpacing.h"
#include "ui/UiClasses.h"

namespace tl {
namespace {

// Texts of font size 20 with the fixed metrics (a letter 10 wide): one spaced, one outlined,
// one plain, and the two effects on a node without a text.
constexpr const char* kTemplate = R"({"name": "Effects", "children": [
    {"name": "Spaced", "components": [
      {"class": "Text", "fields": {"text": "ab", "fontSize": 20, "wrap": false}},
      {"class": "TextSpacing", "fields": {"spacing": 4}}]},
    {"name": "Outlined", "components": [{"class": "Text"}, {"class": "OutlineText"}]},
    {"name": "Plain", "components": [
      {"class": "Text", "fields": {"text": "ab", "fontSize": 20, "wrap": false}}]},
    {"name": "Bare", "components": [{"class": "TextSpacing"}, {"class": "OutlineText"}]}]})";

// The file has to be on disk before the driver's start callback asks for Prefab/Effects, so the
// folder is prepared while the driver's arguments are evaluated.
std::filesystem::path effectsRoot() {
  const auto root = engine::testing::freshFolder("ui_text_effects");
  engine::testing::writeFile(root / "Prefab/Effects.json", kTemplate);
  return root;
}

struct Effects {
  engine::TestDriver driver{effectsRoot(), [](engine::Engine& e) {
                              registerUiClasses(e.registry());
                              e.instantiate("Prefab/Effects");
                            }};
  Effects() { driver.step(); }

  engine::Text& text(const char* name) {
    return driver.control<engine::Text>(std::string("Effects/") + name);
  }
  // Gives the x of each letter on the first line; at(0) throws if the text has no line.
  std::vector<float> charX(const char* name) { return text(name).lines().mLines.at(0).mCharX; }
};

TEST(TextEffects, TheTemplateSpacesOneTextAndOutlinesAnother) {
  Effects e;
  EXPECT_FLOAT_EQ(e.driver.control<TextSpacing>("Effects/Spaced").spacing, 4);
  // The second letter starts at 10 + 4 = 14.
  EXPECT_EQ(e.charX("Spaced"), (std::vector<float>{0, 14}));
  // 10 + 4 + 10 = 24: the spacing goes between the letters and is not added after the last one.
  EXPECT_FLOAT_EQ(e.text("Spaced").preferredWidth(), 24);
  EXPECT_EQ(e.charX("Plain"), (std::vector<float>{0, 10}));
  EXPECT_TRUE(e.text("Outlined").outline());
  EXPECT_FALSE(e.text("Plain").outline());
}

TEST(TextEffects, SpacingHoldsWhileTheEffectIsEnabled) {
  Effects e;
  auto& spacing = e.driver.control<TextSpacing>("Effects/Spaced");
  // Switching the effect off or on shows in the layout at once, with no step between the call and
  // the reading.
  spacing.setEnabled(false);
  EXPECT_EQ(e.charX("Spaced"), (std::vector<float>{0, 10}));
  spacing.setEnabled(true);
  EXPECT_EQ(e.charX("Spaced"), (std::vector<float>{0, 14}));
  // This writes a plain field, so a frame is run before the layout is read again; 10 + 6 = 16.
  spacing.spacing = 6;
  e.driver.step();
  EXPECT_EQ(e.charX("Spaced"), (std::vector<float>{0, 16}));
}

TEST(TextEffects, ANodeWithoutATextIsReported) {
  Effects e;
  // The effects log the node's path and the run goes on, since the other nodes of the same
  // template are still usable.
  EXPECT_TRUE(e.driver.log().contains("TextSpacing: \"Effects/Bare\" has no Text"));
  EXPECT_TRUE(e.driver.log().contains("OutlineText: \"Effects/Bare\" has no Text"));
}

}  // namespace
}  // namespace tl
