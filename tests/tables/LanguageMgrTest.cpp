/*
 * Tests how the current language is chosen, used and remembered. At construction a saved
 * preference wins over the locale variables, which are supplied through a lookup function so that
 * the tests do not depend on the machine's environment. Texts come from a loaded language page,
 * with one column per language, selected by the language current at the time of the call. Changing
 * the language refreshes the registered elements, and saving goes through the engine's preference
 * store.
 */
#include "tables/LanguageMgr.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/TestDriver.h"
#include "tables/TableFixtures.h"
#include "util/Errors.h"

namespace tl {
namespace {

using test::TablesTest;
using test::TestPage;
using Env = std::map<std::string, std::string>;

// Captures its own copy of the map, so the lookup stays usable after the temporary map passed in
// is gone. A variable that is not set gives no value, which differs from one set to an empty text.
LanguageMgr::EnvLookup envOf(const Env& env) {
  return [env](const std::string& name) -> std::optional<std::string> {
    const auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  };
}

// LC_ALL and LC_MESSAGES each outrank LANG, and a variable set to an empty text is passed over as
// if unset. The first one with content decides alone, so LC_ALL=en_US hides LANG=zh_CN. Locales
// starting with "zh" in either case give "chs", whatever the region; everything else gives "en".
// The single letter "z" checks that a text shorter than the prefix is handled.
TEST(LanguageMgrLocale, TheFirstSetLocaleVariableDecides) {
  struct Case {
    Env env;
    std::string language;
  };
  const std::vector<Case> cases = {
      {{{"LANG", "zh_CN.UTF-8"}}, "chs"},
      {{{"LANG", "zh_TW.UTF-8"}}, "chs"},
      {{{"LANG", "zh_HK"}}, "chs"},
      {{{"LANG", "ZH_cn"}}, "chs"},
      {{{"LANG", "en_US.UTF-8"}}, "en"},
      {{{"LANG", "C"}}, "en"},
      {{{"LANG", "z"}}, "en"},
      {{}, "en"},
      {{{"LC_ALL", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "chs"},
      {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, "en"},
      {{{"LC_MESSAGES", "zh_TW"}, {"LANG", "en_US"}}, "chs"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "zh_CN"}}, "chs"},
  };
  for (const Case& c : cases) {
    std::string described;
    for (const auto& [name, value] : c.env) described += name + "=" + value + " ";
    EXPECT_EQ(LanguageMgr::languageFromLocale(envOf(c.env)), c.language) << described;
  }
}

// A registered element that counts its refreshes, or fails as a missing row would.
class CountingTarget : public LanguageTarget {
 public:
  std::string mID;
  int mRefreshes = 0;
  bool mFails = false;
  const std::string& transId() const override { return mID; }
  // Throws before counting, so a failed refresh never shows up in mRefreshes.
  void refresh() override {
    if (mFails) throw MissingKeyError("no row " + mID);
    ++mRefreshes;
  }
};

// A language page "LangUI" loaded, a fresh preference store, and a scene for elements.
class LanguageMgrTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    // The columns named chs and en are the languages that can be selected. The type column is 1
    // for texts and 0 for the image row "logo". "gain" has two & markers, so a test can see
    // whether one or both are replaced.
    readFile("Language", test::tableFile({TestPage{"LangUI",
                                                   {"string", "int", "string", "string"},
                                                   {"id", "type", "chs", "en"},
                                                   {{"gain", 1, "获得&个&", "Got & of &"},
                                                    {"plain", 1, "标题", "Title"},
                                                    {"logo", 0, "logo_chs", "logo_en"}}}}));
    // The driver starts with an empty preference store, so nothing saved is read.
    mDriver.emplace(mRoot);
    // Built after the driver, because the constructor consults the preference store; with nothing
    // saved, the Chinese locale makes each test start in "chs".
    mMgr.emplace(envOf({{"LANG", "zh_CN.UTF-8"}}));
  }
  void TearDown() override {
    mDriver.reset();
    TablesTest::TearDown();
  }

  // The scene owns the element, so the returned reference holds only until its node is destroyed.
  // The id names both the node and the table row.
  CountingTarget& target(const std::string& id) {
    auto& t = mDriver->engine().scene().createNode(id).addComponent<CountingTarget>();
    t.mID = id;
    return t;
  }

  std::optional<engine::TestDriver> mDriver;
  std::optional<LanguageMgr> mMgr;
};

// Without an argument the markers stay in the text. With "3", the first & of "获得&个&" is replaced
// and the second is left, giving "获得3个&". A text with no marker ignores the argument.
TEST_F(LanguageMgrTest, TransContentIsTheCurrentLanguagesWithTheFirstMarkerReplaced) {
  EXPECT_EQ(mMgr->getTransContent("LangUI", "gain"), "获得&个&");
  EXPECT_EQ(mMgr->getTransContent("LangUI", "gain", "3"), "获得3个&");
  EXPECT_EQ(mMgr->getTransContent("LangUI", "plain", "3"), "标题");
  mMgr->setCurLanguage("en");
  EXPECT_EQ(mMgr->getTransContent("LangUI", "gain", "two"), "Got two of &");
  EXPECT_EQ(mMgr->getExcelNormalLanguageData("LangUI", "logo").mType,
            ExcelLanguageNormalData::TYPE::IMG);
}

TEST_F(LanguageMgrTest, AnUnknownPageIdOrLanguageIsAMissingKey) {
  EXPECT_THROW(mMgr->getTransContent("Nope", "plain"), MissingKeyError);
  EXPECT_THROW(mMgr->getTransContent("LangUI", "nope"), MissingKeyError);
  // Setting a language that has no column is accepted; the error comes only when a text is looked
  // up.
  mMgr->setCurLanguage("fr");
  EXPECT_THROW(mMgr->getTransContent("LangUI", "plain"), MissingKeyError);
}

TEST_F(LanguageMgrTest, OnlyAChangeOfLanguageRefreshesEveryRegisteredElementOnce) {
  CountingTarget& a = target("plain");
  CountingTarget& b = target("plain");
  CountingTarget& c = target("logo");
  CountingTarget& removed = target("logo");
  CountingTarget& failing = target("gain");
  failing.mFails = true;
  // The failing element is registered first, so an exception escaping its refresh would keep the
  // others from being reached. a and b share the id "plain", which shows that registration goes by
  // element and not by id.
  for (CountingTarget* t : {&failing, &a, &b, &c, &removed}) mMgr->addToTransList(*t);
  mMgr->addToTransList(a);
  mMgr->removeFromTransList(removed);

  mMgr->setCurLanguage("chs");
  EXPECT_EQ(a.mRefreshes + b.mRefreshes + c.mRefreshes, 0) << "the language did not change";

  mMgr->setCurLanguage("en");
  EXPECT_EQ(mMgr->getCurLanguage(), "en");
  EXPECT_EQ(a.mRefreshes, 1) << "listed once although added twice";
  EXPECT_EQ(b.mRefreshes, 1);
  EXPECT_EQ(c.mRefreshes, 1);
  EXPECT_EQ(removed.mRefreshes, 0);
  EXPECT_TRUE(mDriver->log().contains("LanguageMgr.refreshTransList \"gain\" threw: no row gain"))
      << "a failing element is logged and the others still refresh";

  // An element that is gone is skipped, not reached.
  mDriver->engine().scene().destroy(b.node());
  mDriver->step();
  mMgr->setCurLanguage("chs");
  EXPECT_EQ(a.mRefreshes, 2);
  EXPECT_EQ(c.mRefreshes, 2);
}

TEST_F(LanguageMgrTest, ASavedLanguageIsReadBackAtTheNextStart) {
  LanguageMgr fresh(envOf({{"LANG", "zh_CN.UTF-8"}}));
  EXPECT_EQ(fresh.getCurLanguage(), "chs") << "nothing saved: the locale's";

  mMgr->setCurLanguage("en");
  mMgr->doSave();
  // A restart: the store comes back from its file.
  engine::prefs().deleteAll();
  ASSERT_TRUE(engine::prefs().load());
  EXPECT_EQ(engine::prefs().getString(LanguageMgr::SAVE_LANGUAGE), "en");
  LanguageMgr restarted(envOf({{"LANG", "zh_CN.UTF-8"}}));
  EXPECT_EQ(restarted.getCurLanguage(), "en");

  // Changes the current language without saving it, so doLoad has a different stored value to
  // bring back.
  restarted.setCurLanguage("chs");
  restarted.doLoad();
  EXPECT_EQ(restarted.getCurLanguage(), "en");
  engine::prefs().deleteAll();
  restarted.doLoad();
  EXPECT_EQ(restarted.getCurLanguage(), "en") << "without a saved value the current one stays";
}

}  // namespace
}  // namespace tl
