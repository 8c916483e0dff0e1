/*
 * Checks the small command language that drives the user interface from text. UiScript::parse
 * turns the text into numbered lines or refuses it with an error, and run then plays the lines
 * against the engine, the clock, an input sink and an optional picture callback. Session joins
 * both steps, so a test sees one success flag and one error string whichever of them failed. The
 * tests cover refused syntax, lines that fail while running, a game that stops midway, and
 * failures of the picture callback.
 */
#include "ui/UiScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppClasses.h"
#include "app/BaseActorMgr.h"
#include "app/BaseResTools.h"
#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "engine/Engine.h"
#include "engine/HeadlessBackends.h"
#include "engine/TestDriver.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "ui/UiClasses.h"
#include "ui/UiTestSupport.h"

namespace tl {
namespace {

// Serves the parsing and the running tests alike: a script and the exact message it must end with.
struct ParseCase {
  const char* script;
  const char* error;
};

TEST(UiScript, BadLinesAreRefusedWithTheirNumber) {
  const ParseCase cases[] = {
      {"clik Form/Ok", "line 1: unknown command \"clik\""},
      {"open", "line 1: expected open WINDOWPATH [LAYER]"},
      {"open A/A UIMiddle extra", "line 1: expected open WINDOWPATH [LAYER]"},
      {"click Form/Ok Form/Other", "line 1: expected click PATH"},
      {"type Form/Name", "line 1: expected type PATH TEXT"},
      {"wait soon", "line 1: \"soon\" is not a number of seconds"},
      {"wait -1", "line 1: \"-1\" is not a number of seconds"},
      {"wait 3600.5", "line 1: \"3600.5\" is more than an hour (3600 seconds)"},
      {"wait 1e300", "line 1: \"1e300\" is more than an hour (3600 seconds)"},
      {"key Q1", "line 1: unknown key \"Q1\""},
      {"# a comment\n\n   \nwait 1\r\nshot", "line 5: expected shot FILE.png"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(UiScript::parse(c.script, error)) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
  }
}

TEST(UiScript, TextArgumentsKeepTheirSpaces) {
  std::string error;
  const auto script =
      UiScript::parse("type Form/Name  李 四  \nexpect-text Form/Title 你好，", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->lines().size(), 2u);
  // Blanks around the text are dropped, here two on each side, while the one inside it is kept.
  EXPECT_EQ(script->lines()[0].mArgs, (std::vector<std::string>{"Form/Name", "李 四"}));
  EXPECT_EQ(script->lines()[1].mArgs, (std::vector<std::string>{"Form/Title", "你好，"}));
  // Line numbers start at 1, unlike the index into lines().
  EXPECT_EQ(script->lines()[1].mNumber, 2);
}

// The fixture's user interface, started and stepped once.
struct Session {
  testing::UiDriver driver;

  // A parse failure returns before anything is played. Leaving out the shot passes an empty
  // function, which makes a shot line fail as a front end without pictures.
  bool run(const std::string& text, std::string& error, const UiScript::Shot& shot = {}) {
    const auto script = UiScript::parse(text, error);
    if (!script) return false;
    return script->run(
        driver.engine(), driver.clock(),
        [this](engine::InputEvent e) { driver.input().inject(std::move(e)); }, shot, error);
  }
};

TEST(UiScript, PlaysClicksTypingAndTimeThroughTheInputPath) {
  Session s;
  // Taken after the session's first frame, so the difference below covers just the script.
  const int64_t start = s.driver.clock().localTicks();
  std::string error;
  // The title holds more than 世界, including colour markup, so expect-text passes when the given
  // words occur somewhere in the raw text. The unquoted name after type keeps its inner space.
  ASSERT_TRUE(
      s.run("open Script/Form\n"
            "expect-text Form/Title 世界\n"
            "click Form/Sound\n"
            "type Form/Name 李 四\n"
            "wait 1.5\n"
            "key Escape\n",
            error))
      << error;
  EXPECT_TRUE(s.driver.control<engine::Toggle>("UIRoot/UIMiddle/Form/Sound").isOn());
  EXPECT_EQ(s.driver.control<engine::InputField>("UIRoot/UIMiddle/Form/Name").text(), "李 四");
  // 15 / 10 of a second is the 1.5 s wait in whole-number arithmetic. It is a lower bound, since
  // frames run in whole steps.
  EXPECT_GE(s.driver.clock().localTicks() - start, 15 * engine::kTicksPerSecond / 10);
}

TEST(UiScript, StopsAtTheFirstLineThatFails) {
  // In the two-line cases the open succeeds, so the reported number must be 2.
  const ParseCase cases[] = {
      {"open Script/Form\nclick Form/Nope", "line 2: no node \"Form/Nope\""},
      {"open Script/Form\nclick Form/Hidden", "line 2: the node \"Form/Hidden\" is not shown"},
      {"click Other/Ok", "line 1: no open window \"Other\""},
      // A path in double quotes is one path, spaces and all.
      {"open Script/Form\nclick \"Form/Sound Two\"", "line 2: no node \"Form/Sound Two\""},
      {"open Script/Form\nexpect-text Form/Title 再见",
       "line 2: the text of \"Form/Title\" is \"你好，<color=red>世界</color>\", not \"再见\""},
      {"open Script/Form\nexpect-text Form/Sound 开",
       "line 2: the node \"Form/Sound\" has no text"},
      {"shot out.png", "line 1: this front end cannot render pictures; use --ui window"},
  };
  for (const auto& c : cases) {
    // A new session for each case keeps a Form opened by one script from being found by the next.
    Session s;
    std::string error;
    EXPECT_FALSE(s.run(c.script, error)) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
  }
}

TEST(UiScript, ALineFailsOnceTheGameHasStopped) {
  // After quit one more frame runs. The wait gets 1/60 s, about 0.0166667, of its second; the key
  // goes down but has no frame left for its release; and open passes while the line after it
  // fails.
  const ParseCase cases[] = {
      {"wait 1", "line 1: the game has stopped after 0.0166667 of 1 seconds"},
      {"shot a.png", "line 1: the game has stopped; there is nothing to shoot"},
      {"key Escape", "line 1: the game has stopped before the key was released"},
      {"open Script/Form\nexpect-text Form/Title 世界", "line 2: the game has stopped"},
  };
  for (const auto& c : cases) {
    Session s;
    int shots = 0;
    // This callback would report success, so a failure has to come from the script itself, and the
    // counter proves it was not called.
    const UiScript::Shot shot = [&](const std::filesystem::path&, std::string&) {
      return ++shots > 0;
    };
    s.driver.engine().quit();  // as a quit button does: the next frame is the last
    std::string error;
    EXPECT_FALSE(s.run(c.script, error, shot)) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
    EXPECT_EQ(shots, 0) << c.script;
  }
  Session s;
  const int64_t start = s.driver.clock().localTicks();
  std::string error;
  // 3600 is accepted as the inclusive upper limit, where 3600.5 is refused in the parsing test.
  EXPECT_TRUE(s.run("wait 3600", error)) << "an hour is the longest wait: " << error;
  EXPECT_GE(s.driver.clock().localTicks() - start, 3600 * engine::kTicksPerSecond);
}

TEST(UiScript, ShotsGoToTheFrontEndAndItsFailureStopsTheScript) {
  Session s;
  std::vector<std::string> files;
  // The first call returns true (1 < 2) and the second false. The reason is filled in both times
  // but reaches the error just for the failed call, and c.png is not asked for.
  const UiScript::Shot shot = [&](const std::filesystem::path& file, std::string& why) {
    files.push_back(file.string());
    why = "disk full";
    return files.size() < 2;
  };
  std::string error;
  EXPECT_FALSE(s.run("shot a.png\nshot b.png\nshot c.png", error, shot));
  EXPECT_EQ(files, (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(error, "line 2: cannot write b.png: disk full");
}

}  // namespace
}  // namespace tl
