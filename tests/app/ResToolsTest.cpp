/*
 * Exercises prefab loading, sprite lookup and row cloning against a small resource tree that
 * resourceRoot writes to disk. ResWorld starts an AppDriver on that tree, and the tests call the
 * static BaseResTools and TransformTools functions, then read back node state, sprite references
 * and the driver's log. Copies that went to sleep and failed lookups are remembered between calls,
 * so the order of calls within a test matters. Tests that look for silence clear the log first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ActorMgr.h"
#include "app/AppTestSupport.h"
#include "app/BaseResTools.h"
#include "app/TransformTools.h"
#include "engine/EngineTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "util/TextConfig.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using engine::testing::writeFile;

// Resources with one item template, a sprite and an atlas.
fs::path resourceRoot() {
  const fs::path root = engine::testing::freshFolder("app_res");
  writeFile(root / "Config/Config.lua.txt", "UpdateDanTime = 5\n");
  // The root node is called RowTemplate while the file is Row, so a test can tell a name taken
  // from the path from one taken from the template.
  writeFile(root / "Prefab/UI/Item/Row.json",
            R"({"name": "RowTemplate", "components": [{"class": "BaseObj"}],
                "children": [{"name": "List", "children": [
                  {"name": "Entry", "components": [{"class": "Text", "fields": {"text": "x"}}]}]}]})");
  writeFile(root / "Textures/Goods/Sword.png", engine::testing::pngHeader(64, 64));
  writeFile(root / "Atlas/MainUI/MainUI.png", engine::testing::pngHeader(256, 256));
  // The atlas holds a single sprite, Start, so every other name after the separator has to miss.
  writeFile(root / "Atlas/MainUI/MainUI.json",
            R"({"sprites": [{"name": "Start", "x": 0, "y": 0, "width": 200, "height": 80}]})");
  return root;
}

// The order of the members matters: the driver's initialiser reads root, so root must be declared,
// and thereby built, first.
struct ResWorld {
  fs::path root = resourceRoot();
  testing::AppDriver driver{{}, root};
};

TEST(BaseResTools, ATemplateLoadedAgainAfterItsCopyWentToSleepIsThatCopy) {
  ResWorld w;
  engine::Node& first = w.driver.appNode().createChild("First");
  engine::Node& second = w.driver.appNode().createChild("Second");
  engine::Node* row = BaseResTools::loadPrefab("Prefab/UI/Item/Row", &first);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->name(), "Row") << "named after the path, not the template";
  // An unusual scale marks this node. Finding it again after the reload shows that neither the
  // sleep nor the reuse resets the transform.
  row->setLocalScale({2, 3, 1});
  row->getComponent<BaseObj>()->doSleep(true);
  // No step runs between the sleep and these checks: outside a pass the node is moved under
  // App/Recycle and deactivated at once.
  EXPECT_EQ(row->parent(), w.driver.find("App/Recycle"));
  EXPECT_FALSE(row->activeSelf());

  engine::Node* again = BaseResTools::loadPrefab("Prefab/UI/Item/Row", &second);
  EXPECT_EQ(again, row);
  EXPECT_EQ(again->parent(), &second);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->localScale(), (engine::Vector3{2, 3, 1}));
  // The load above took the only sleeping copy, so this one has to build a new node.
  EXPECT_NE(BaseResTools::loadPrefab("Prefab/UI/Item/Row", &second), row) << "the pool is empty";
}

TEST(BaseResTools, AMissingTemplateIsLoggedAndGivesNone) {
  ResWorld w;
  EXPECT_EQ(BaseResTools::loadPrefab("Prefab/UI/Item/Nope", &w.driver.appNode()), nullptr);
  EXPECT_TRUE(w.driver.log().contains("loadPrefab = null Prefab/UI/Item/Nope"));
  // The actor path ends in the same loader: the bare name PromptBox is looked up under
  // Prefab/UI/Obj/, and a miss comes back as null.
  EXPECT_EQ(ActorMgr::createUIActor("PromptBox", &w.driver.appNode()), nullptr);
  EXPECT_TRUE(w.driver.log().contains("loadPrefab = null Prefab/UI/Obj/PromptBox"));
}

TEST(BaseResTools, SpriteReferencesNameSingleSpritesAndAtlasSprites) {
  struct Case {
    std::string reference;
    char separator;
    std::optional<std::string> loaded;
    std::vector<std::string> logged;
  };
  // A loaded reference is reported with '|' whatever separator was read, so MainUI#Start comes
  // back as MainUI|Start. A third part such as Extra is dropped. A trailing separator asks for a
  // sprite with an empty name, which is an atlas miss with an error, while a missing single
  // picture gives nothing without one.
  const std::vector<Case> cases = {
      {"Textures/Goods/Sword", '|', "Textures/Goods/Sword", {}},
      {"Textures/Goods/Shield", '|', std::nullopt, {}},
      {"Atlas/MainUI/MainUI|Start", '|', "Atlas/MainUI/MainUI|Start", {}},
      {"Atlas/MainUI/MainUI#Start", '#', "Atlas/MainUI/MainUI|Start", {}},
      {"Atlas/MainUI/MainUI|Start|Extra", '|', "Atlas/MainUI/MainUI|Start", {}},
      {"Atlas/MainUI/MainUI|",
       '|',
       std::nullopt,
       {"加载资源错误，path = Atlas/MainUI/MainUI中不存在Sprite："}},
      {"Atlas/Nope/Nope|Start",
       '|',
       std::nullopt,
       {"loadSpriteAtlas Atlas/Nope/Nope sptAtlas == null!",
        "加载资源错误，请检查Path = Atlas/Nope/Nope"}},
  };
  for (const Case& c : cases) {
    ResWorld w;
    // The separator is shared configuration, so it is put back right after the call; left at '#',
    // it would change how later tests split their references.
    textConfig().StringSplitFlag = c.separator;
    const std::optional<LoadedSprite> sprite = BaseResTools::loadSpriteAuto(c.reference);
    textConfig().StringSplitFlag = '|';
    EXPECT_EQ(sprite ? std::optional(sprite->mReference) : std::nullopt, c.loaded) << c.reference;
    std::vector<std::string> errors;
    // Only Error entries are compared, in order, so a case with an empty list may still have
    // logged something at a lower level.
    for (const auto& e : w.driver.log().entries())
      if (e.level == engine::LogLevel::Error) errors.push_back(e.message);
    EXPECT_EQ(errors, c.logged) << c.reference;
  }
}

TEST(BaseResTools, AMissingAtlasIsAskedForAgainAndAMissingPictureReportedOnce) {
  ResWorld w;
  BaseResTools::loadSpriteAtlas("Atlas/Nope/Nope", true);
  BaseResTools::loadSpriteAtlas("Atlas/Nope/Nope", true);
  int atlasLines = 0;
  for (const auto& e : w.driver.log().entries())
    atlasLines += e.message == "loadSpriteAtlas Atlas/Nope/Nope sptAtlas == null!";
  // A failed atlas load is not remembered, so each of the two calls writes its own line.
  EXPECT_EQ(atlasLines, 2);

  w.driver.log().clear();
  EXPECT_EQ(BaseResTools::getSpriteBuf("Title", false), std::nullopt);
  EXPECT_TRUE(w.driver.log().entries().empty()) << "without createWhenNull only the cache";
  EXPECT_EQ(BaseResTools::getSpriteBuf("Title", true), std::nullopt);
  EXPECT_TRUE(w.driver.log().contains("getSpriteBuf Title spx == null!"));
  w.driver.log().clear();
  // The failed lookup above is now remembered, so the same call gives nothing again but no longer
  // logs.
  EXPECT_EQ(BaseResTools::getSpriteBuf("Title", true), std::nullopt);
  EXPECT_TRUE(w.driver.log().entries().empty());
}

TEST(BaseResTools, ImageSettersShowTheLoadedSpriteOrNothing) {
  ResWorld w;
  engine::Image& image = w.driver.appNode().createChild("Icon").addComponent<engine::Image>();
  // The setter puts the goods folder before the bare name: Sword becomes Textures/Goods/Sword.
  TransformTools::setGoodsImage(image, "Sword");
  EXPECT_EQ(image.sprite(), "Textures/Goods/Sword");
  TransformTools::setImage(image.node(), "Atlas/MainUI/MainUI|Start");
  EXPECT_EQ(image.sprite(), "Atlas/MainUI/MainUI|Start");
  // A failed load clears the image; the atlas sprite set just before must not stay visible.
  TransformTools::DrawImg(image, "Goods/Missing");
  EXPECT_EQ(image.sprite(), "");
}

TEST(TransformTools, CopiesOfATemplateRowAreFreshFromItsTemplate) {
  ResWorld w;
  engine::Node* row = BaseResTools::loadPrefab("Prefab/UI/Item/Row", &w.driver.appNode());
  ASSERT_NE(row, nullptr);
  auto* entry = row->find("List/Entry")->getComponent<engine::Text>();
  // Changing the live entry first tells the two possible sources apart: a copy of the live node
  // would read "changed", a copy from the template reads "x".
  entry->setText("changed");
  const std::vector<engine::Text*> copies = TransformTools::CloneTList(*entry, 3);
  ASSERT_EQ(copies.size(), 3u);
  const engine::Node& list = *row->find("List");
  EXPECT_EQ(list.childCount(), 4u);
  // Child 0 is the original entry and the copies follow it in order, so child 1 is copies[0] and
  // child 3 is copies[2].
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(list.child(i)->name(), "Entry");
    EXPECT_EQ(list.child(i)->getComponent<engine::Text>(), copies[i - 1]);
    EXPECT_EQ(copies[i - 1]->text(), "x");
  }
  EXPECT_EQ(entry->text(), "changed") << "the template is untouched";

  // This node was built by hand, so there is no template to copy from: the result is empty and the
  // log says why.
  engine::Text& loose = w.driver.appNode().createChild("Loose").addComponent<engine::Text>();
  EXPECT_TRUE(TransformTools::CloneTList(loose, 2).empty());
  EXPECT_TRUE(w.driver.log().contains("is not a node of a loaded template"));
}

}  // namespace
}  // namespace tl
