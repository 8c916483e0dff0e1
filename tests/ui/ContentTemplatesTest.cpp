// Every interface template shipped under content/ (windows, list items, interface objects) builds
// without a template error: unknown classes, bad field values and node references that name no node
// are logged by the template loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppClasses.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TestDriver.h"
#include "ui/UiClasses.h"

namespace tl {
namespace {

const std::filesystem::path kContent = std::filesystem::path(TL_TEST_DIR) / "../../content";

TEST(ContentTemplates, EveryInterfaceTemplateBuildsCleanly) {
  const auto folder = kContent / "Prefab/UI";
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    const std::string path =
        "Prefab/" + std::filesystem::relative(entry.path(), kContent / "Prefab")
                        .replace_extension()
                        .generic_string();
    SCOPED_TRACE(path);
    engine::TestDriver driver(kContent, [&](engine::Engine& e) {
      registerAppClasses(e.registry());
      registerUiClasses(e.registry());
      EXPECT_NE(e.instantiate(path), nullptr);
    });
    driver.step();
    for (const auto& line : driver.log().entries()) {
      if (line.level >= engine::LogLevel::Warning) ADD_FAILURE() << line.message;
    }
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no templates under " << folder;
}

}  // namespace
}  // namespace tl
