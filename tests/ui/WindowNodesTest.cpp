// Every window and list item shipped under content/Prefab/UI finds every node its class looks up:
// each is opened through the window manager of the game started on the test pack (so screens
// that read game data have it), and its first frames run. A class that looks up a path its
// template lacks reports it (FindNode / FindComponent) and fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AppTestSupport.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "ui/BaseUIMgr.h"
#include "ui/BaseWindow.h"
#include "ui/run/ReBackUI.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

const fs::path kPrefab = fs::path(TL_TEST_DIR) / "../../content/Prefab/UI";

bool isLookupReport(const std::string& message) {
  return message.starts_with("FindNode ") || message.starts_with("FindComponent ");
}

// The template's root carries no window class.
bool holdsNoWindow(const engine::ComponentRegistry& registry, const fs::path& file) {
  std::ifstream in(file);
  const nlohmann::json root = nlohmann::json::parse(in);
  for (const auto& component : root.value("components", nlohmann::json::array())) {
    const std::unique_ptr<engine::Component> made =
        registry.create(component.value("class", std::string()));
    if (dynamic_cast<BaseWindow*>(made.get())) return false;
  }
  return true;
}

TEST(WindowNodes, EveryShippedWindowAndItemFindsTheNodesItsClassLooksUp) {
  int checked = 0;
  for (const char* kind : {"Window", "Item"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kPrefab / kind)) {
      if (entry.path().extension() != ".json") continue;
      const std::string path =
          fs::relative(entry.path(), kPrefab / kind).replace_extension().generic_string();
      SCOPED_TRACE(std::string(kind) + "/" + path);
      testing::GameDriver game(TL_PACK_RESOURCES);
      game.log().clear();
      // A panel kept with the windows (the top layer's currency panel) holds no window: it is
      // placed the way the screens place it.
      if (std::string(kind) == "Window" && !holdsNoWindow(game.engine().registry(), entry.path())) {
        ASSERT_NE(BaseUIMgr::Ins()->addWindowToMiddleLayer(path, -1), nullptr);
      } else if (std::string(kind) == "Window") {
        ASSERT_NE(game.engine().instantiate("Prefab/UI/Window/" + path,
                                            BaseUIMgr::Ins()->GetTrans("UITop")),
                  nullptr);
      } else {
        ASSERT_NE(game.engine().instantiate("Prefab/UI/Item/" + path,
                                            BaseUIMgr::Ins()->GetTrans("UIMiddle")),
                  nullptr);
      }
      game.step(3);
      for (const auto& line : game.log().entries())
        if (isLookupReport(line.message)) ADD_FAILURE() << line.message;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

// What the test above looks for: the rescue window on a node tree without its buttons.
TEST(WindowNodes, AWindowWhoseTemplateLacksANodeReportsThePath) {
  testing::GameDriver game(TL_PACK_RESOURCES);
  BaseUIMgr::Ins()->setWindowStandIn("SettingUI/BackUI", [](engine::Node* parent) {
    engine::Node& node = parent->createChild("BackUI");
    node.createChild("BG").createChild("BtnSq");  // no button on it, and no "BtnRew"
    node.addComponent<ReBackUI>();
    return &node;
  });
  game.log().clear();
  ASSERT_NE(BaseUIMgr::Ins()->addWindowToTopLayer("SettingUI/BackUI", -1), nullptr);
  game.step(2);
  EXPECT_TRUE(game.log().contains("FindComponent 节点缺少组件:BackUI/BG/BtnSq"));
  EXPECT_TRUE(game.log().contains("FindNode 未找到节点:BackUI/BG/BtnRew"));
}

}  // namespace
}  // namespace tl
