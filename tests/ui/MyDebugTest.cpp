/*
 * Tests the debug overlay, which shows the frame rate and screen size and collects logged errors
 * in a panel. Overlay builds the shipped template alone in a scene and gives access to the panel
 * and its log items. The tests let time pass, print messages or click the buttons, then read the
 * labels, the item count and the driver's log.
 */
#include "ui/MyDebug.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppClasses.h"
#include "app/BaseActorMgr.h"
#include "app/BaseResTools.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/TestDriver.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "ui/UiClasses.h"

namespace tl {
namespace {

constexpr const char* kOverlay = "DebugOverlay";

const std::filesystem::path kShippedContent = std::filesystem::path(TL_TEST_DIR) / "../../content";

// The shipped overlay template, alone in a scene on the resources given (the game's own).
struct Overlay {
  engine::TestDriver driver;
  explicit Overlay(const std::filesystem::path& resources = kShippedContent)
      : driver(resources, [](engine::Engine& e) {
          // These managers keep static state that outlives a driver, so they are cleared before
          // the template is built.
          BaseActorMgr::clear(false);
          BaseResTools::clear();
          registerAppClasses(e.registry());
          registerUiClasses(e.registry());
          e.instantiate("Prefab/UI/Obj/DebugOverlay");
        }) {
    driver.step();
  }

  MyDebug& debug() { return driver.control<MyDebug>(kOverlay); }
  size_t logItems() {
    const auto& view = driver.control<engine::ScrollView>("DebugOverlay/LogPanel/LogScrollView");
    return view.content()->childCount();
  }
  bool logShown() { return driver.get("DebugOverlay/LogPanel").activeSelf(); }
};

TEST(MyDebug, ReadsOutTheStepRateAndScreenSizeOncePerPeriod) {
  Overlay o;
  EXPECT_EQ(MyDebug::Ins(), &o.debug());
  o.driver.advance(1.1);
  // The second figure is the step length in seconds: 50 steps of 0.02 make one second.
  EXPECT_EQ(o.driver.text("DebugOverlay/Info/FrameRate"), "帧率:50 0.02");
  // Overlay sets up no global data, and the readout says so.
  EXPECT_EQ(o.driver.text("DebugOverlay/Info/ScreenSize"), "分辨率:1920 * 1080 GlobalData==NULL ");
}

TEST(MyDebug, APausedGameIsNotReadOut) {
  Overlay o;
  o.driver.engine().setTimeScale(0);
  o.driver.advance(3);
  EXPECT_EQ(o.driver.text("DebugOverlay/Info/FrameRate"), "帧率:");
}

TEST(MyDebug, ErrorsFillTheLogWhichTheButtonsShowCloseAndClear) {
  Overlay o;
  EXPECT_FALSE(o.logShown());
  BaseDebug::printError("读档失败");
  BaseDebug::printError(std::vector<std::string>{"物品", "不存在"});
  BaseDebug::println("not an error");
  o.driver.step();
  // Two errors were printed and the plain message adds no item, so the count is 2 and not 3.
  ASSERT_EQ(o.logItems(), 2u);
  const auto& content =
      *o.driver.control<engine::ScrollView>("DebugOverlay/LogPanel/LogScrollView").content();
  // Each part of a list is followed by a space, the last one included.
  EXPECT_EQ(content.child(1)->getComponent<engine::Text>()->text(), "物品 不存在 ");

  o.driver.click("DebugOverlay/Info/Buttons/Show");
  EXPECT_TRUE(o.logShown());
  o.driver.click("DebugOverlay/Info/Buttons/Clear");
  EXPECT_EQ(o.logItems(), 0u);
  o.driver.click("DebugOverlay/Info/Buttons/Close");
  EXPECT_FALSE(o.logShown());
}

TEST(MyDebug, AnErrorLogsOnceWhenItsLogItemCannotBeBuilt) {
  // The overlay's template without the log item's.
  const std::filesystem::path resources =
      std::filesystem::temp_directory_path() / ("tl_overlay_" + std::to_string(getpid()));
  std::filesystem::remove_all(resources);
  std::filesystem::create_directories(resources / "Prefab/UI/Obj");
  std::filesystem::copy_file(kShippedContent / "Prefab/UI/Obj/DebugOverlay.json",
                             resources / "Prefab/UI/Obj/DebugOverlay.json");
  {
    // The inner block ends the overlay before its resource folder is removed.
    Overlay o(resources);
    BaseDebug::printError("读档失败");
    o.driver.step();
    EXPECT_EQ(o.logItems(), 0u);
    size_t errors = 0;
    for (const auto& entry : o.driver.log().entries())
      errors += entry.level == engine::LogLevel::Error ? 1 : 0;
    // The missing template is itself logged as an error. If that error asked for a log item too,
    // it would fail in the same way and add another, so a count of exactly 2 shows that the chain
    // stops.
    EXPECT_EQ(errors, 2u) << "the error and the missing item's template, each once";
    EXPECT_TRUE(o.driver.log().contains("Prefab/UI/Item/LogTxt"));
    BaseDebug::printError("再来一次");
    EXPECT_TRUE(o.driver.log().contains("再来一次")) << "the overlay still logs";
  }
  std::filesystem::remove_all(resources);
}

TEST(MyDebug, WithLoggingOffNothingReachesTheOverlay) {
  Overlay o;
  // Switches off the engine log as well as the overlay, which is why both are checked.
  o.debug().isDebug = false;
  BaseDebug::printError("静默");
  o.driver.step();
  EXPECT_EQ(o.logItems(), 0u);
  EXPECT_FALSE(o.driver.log().contains("静默"));
}

}  // namespace
}  // namespace tl
