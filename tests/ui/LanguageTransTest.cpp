/*
 * Tests interface elements that take their text or picture from a language table and follow a
 * change of language. resourceRoot writes a small atlas and a row template to a temporary folder,
 * and LanguageWorld loads the table, picks Chinese and builds the row from them. The tests then
 * switch the language, enable, destroy or refresh elements and read the result from the nodes.
 * Table and language are shared static state, so the table is reset before and after each test.
 */
#include "ui/LanguageTrans.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppTestSupport.h"
#include "engine/Engine.h"
#include "engine/EngineTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/ExcelTools.h"
#include "tables/FileContent.h"
#include "tables/LanguageMgr.h"
#include "tables/TableFixtures.h"
#include "ui/UiClasses.h"
#include "util/Errors.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using engine::testing::writeFile;

// The language atlas and a row template whose elements name their language rows.
fs::path resourceRoot() {
  const fs::path root = engine::testing::freshFolder("ui_language");
  writeFile(root / "Atlas/Language/Language.png", engine::testing::pngHeader(256, 256));
  writeFile(root / "Atlas/Language/Language.json",
            R"({"sprites": [{"name": "logo_chs", "x": 0, "y": 0, "width": 100, "height": 50},
                            {"name": "logo_en", "x": 0, "y": 50, "width": 120, "height": 50}]})");
  // Title and Logo are the plain cases. The third node bears the name of the English picture and
  // starts with an image of its own, and Broken asks for an id that the table lacks.
  writeFile(root / "Prefab/UI/Item/LangRow.json", R"({"name": "LangRow", "children": [
      {"name": "Title", "components": [{"class": "Text"},
        {"class": "LanguageTrans", "fields": {"mLanPage": "LangUI", "mID": "title"}}]},
      {"name": "Logo", "components": [{"class": "Image"},
        {"class": "LanguageTrans", "fields": {"mLanPage": "LangUI", "mID": "logo"}}]},
      {"name": "logo_en", "components": [{"class": "Image", "fields": {"sprite": "Textures/Own"}},
        {"class": "LanguageTrans", "fields": {"mLanPage": "LangUI", "mID": "logo"}}]},
      {"name": "Broken", "components": [{"class": "Text", "fields": {"text": "kept"}},
        {"class": "LanguageTrans", "fields": {"mLanPage": "LangUI", "mID": "nope"}}]}]})");
  return root;
}

// A running application with the page "LangUI" loaded and the language set to "chs".
struct LanguageWorld {
  // Declared before driver, because the driver is constructed from this folder and members are
  // initialised in order of declaration.
  fs::path root = resourceRoot();
  testing::AppDriver driver{[](engine::Engine& e) { registerUiClasses(e.registry()); }, root};
  engine::Node* row = nullptr;

  LanguageWorld() {
    // Drops pages that an earlier test may have loaded, so that only the page below is looked up.
    ExcelTools::reset();
    FileContent file("Language",
                     test::tableFile({test::TestPage{
                         "LangUI",
                         {"string", "int", "string", "string"},
                         {"id", "type", "chs", "en"},
                         {{"title", 1, "标题", "Title"}, {"logo", 0, "logo_chs", "logo_en"}}}}));
    ExcelTools::ReadExcelBytes(file);
    LanguageMgr::Ins().setCurLanguage(LanguageMgr::SIMPLE_CHINESE);
    // Comes after the table and the language, since the elements look up their content as the row
    // is built.
    row = BaseResTools::loadPrefab("Prefab/UI/Item/LangRow", &driver.appNode());
    driver.step();
  }
  ~LanguageWorld() {
    ExcelTools::reset();
    fs::remove_all(root);
  }
  std::string text(const char* child) { return driver.text("App/LangRow/" + std::string(child)); }
  std::string sprite(const char* child) {
    return driver.control<engine::Image>("App/LangRow/" + std::string(child)).sprite();
  }
};

TEST(LanguageTrans, TextsAndPicturesFollowTheLanguage) {
  LanguageWorld w;
  ASSERT_NE(w.row, nullptr);
  EXPECT_EQ(w.text("Title"), "标题");
  EXPECT_EQ(w.sprite("Logo"), "Atlas/Language/Language|logo_chs");
  // The picture has replaced the node's own "Textures/Own", because "logo_chs" differs from the
  // node's name.
  EXPECT_EQ(w.sprite("logo_en"), "Atlas/Language/Language|logo_chs");

  // Updates the elements already on screen at once, with no step needed before the checks.
  LanguageMgr::Ins().setCurLanguage(LanguageMgr::ENGLISH);
  EXPECT_EQ(w.text("Title"), "Title");
  EXPECT_EQ(w.sprite("Logo"), "Atlas/Language/Language|logo_en");
  EXPECT_EQ(w.sprite("logo_en"), "Atlas/Language/Language|logo_chs")
      << "a node already named like the picture keeps its image";

  // Enabling again shows the current content.
  engine::Node& title = w.driver.get("App/LangRow/Title");
  title.getComponent<engine::Text>()->setText("stale");
  title.setActive(false);
  title.setActive(true);
  EXPECT_EQ(w.text("Title"), "Title");

  // A destroyed element leaves the list.
  w.driver.engine().scene().destroy(*w.row);
  w.driver.step();
  // The list is keyed by language id. Two elements shared "logo", so its count reaches 0 only when
  // both have left.
  EXPECT_EQ(LanguageMgr::Ins().mTransTextList.count("title"), 0u);
  EXPECT_EQ(LanguageMgr::Ins().mTransTextList.count("logo"), 0u);
}

TEST(LanguageTrans, AnUnknownIdAbandonsThatElementsRefreshOnly) {
  LanguageWorld w;
  // The failed lookup leaves the text from the template in place and is logged, and the rest of
  // the row is still built.
  EXPECT_EQ(w.text("Broken"), "kept");
  EXPECT_TRUE(
      w.driver.log().contains("LanguageMgr.getExcelNormalLanguageData 无对应语言id! "
                              "表页:LangUI id:nope"));
  EXPECT_EQ(w.text("Title"), "标题");
  auto& broken = w.driver.control<LanguageTrans>("App/LangRow/Broken");
  // Called directly, the same failure reaches the caller as an exception, whereas during loading
  // it ended up in the log.
  EXPECT_THROW(broken.refresh(), MissingKeyError);
}

}  // namespace
}  // namespace tl
