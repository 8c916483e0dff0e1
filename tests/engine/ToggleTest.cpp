/*
 * Drives a group of three toggles with simulated clicks and checks which are on, whether each
 * check image follows its toggle, and in what order the listeners are called. tabsTemplate writes
 * the prefab as JSON, each test saves it in a fresh folder, and a TestDriver on that folder
 * instantiates it, so the prefab has to be written first. One test plays a table of click
 * sequences with the group running; the other takes away a toggle's interaction and then the
 * group.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineTestSupport.h"
#include "engine/TestDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace tl::engine {
namespace {

// Three toggles side by side in a group; each shows a check image when on.
std::string tabsTemplate(bool allowSwitchOff, const char* onAtStart) {
  // A toggle starts on when its letter occurs in onAtStart: "BC" gives false for A and true for B
  // and C.
  std::string toggles;
  for (const char* name : {"A", "B", "C"}) {
    // A, B and C land at x = -200, 0 and 200; at a width of 150 that leaves gaps of 50, so a click
    // on one cannot hit its neighbour.
    const float x = static_cast<float>(name[0] - 'A') * 200 - 200;
    toggles += std::string(toggles.empty() ? "" : ",") + R"({"name": ")" + name +
               R"(", "anchoredPosition": [)" + std::to_string(x) +
               R"(, 0], "sizeDelta": [150, 80],
        "components": [{"class": "Image"}, {"class": "Toggle", "fields": {"graphic": ")" +
               name + R"(/Check",
                        "group": "", "isOn": )" +
               (std::string(onAtStart).find(name) != std::string::npos ? "true" : "false") +
               R"(}}],
        "children": [{"name": "Check", "sizeDelta": [20, 20], "components": [{"class": "Image"}]}]})";
  }
  return R"({"name": "Tabs", "anchorMin": [0, 0], "anchorMax": [1, 1],
    "components": [{"class": "ToggleGroup", "fields": {"allowSwitchOff": )" +
         std::string(allowSwitchOff ? "true" : "false") + R"(}}],
    "children": [)" +
         toggles + "]}";
}

struct Step {
  const char* click;    // "" for none
  const char* on;       // the toggles on afterwards
  const char* journal;  // listener calls, e.g. "A0 B1"
};

struct ToggleGroupCase {
  const char* what;
  bool allowSwitchOff;
  const char* onAtStart;
  // Played in order on one driver, so each step starts from the state the step before it left.
  std::vector<Step> steps;
};

TEST(Toggle, AGroupKeepsOneOn) {
  // In the "BC" case the journal stays empty although B ends up off: listeners added after
  // instantiate do not hear that change.
  const ToggleGroupCase cases[] = {
      {"the first is turned on at the start", false, "", {{"", "A", "A1"}}},
      {"of several on at the start the last to join stays", false, "BC", {{"", "C", ""}}},
      {"turning one on turns the other off first",
       false,
       "A",
       {{"B", "B", "A0 B1"}, {"C", "C", "B0 C1"}}},
      {"the one on cannot be switched off", false, "A", {{"A", "A", ""}}},
      {"switching off allowed", true, "", {{"", "", ""}, {"B", "B", "B1"}, {"B", "", "B0"}}},
  };
  for (const ToggleGroupCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto root = testing::freshFolder("toggles");
    testing::writeFile(root / "Prefab/Tabs.json", tabsTemplate(c.allowSwitchOff, c.onAtStart));
    TestDriver driver(root);
    Node* tabs = driver.engine().instantiate("Prefab/Tabs");
    ASSERT_TRUE(tabs);
    // The listeners hold this string by reference, so each step clears and reuses the same one.
    std::string journal;
    for (const char* name : {"A", "B", "C"})
      driver.control<Toggle>(std::string("Tabs/") + name).addListener([&journal, name](bool on) {
        journal += std::string(journal.empty() ? "" : " ") + name + (on ? "1" : "0");
      });
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.click);
      journal.clear();
      // An empty click runs a plain step instead, which is how the state after the start is
      // checked.
      if (*s.click)
        driver.click(std::string("Tabs/") + s.click);
      else
        driver.step();
      std::string on;
      for (const char* name : {"A", "B", "C"}) {
        const bool isOn = driver.control<Toggle>(std::string("Tabs/") + name).isOn();
        if (isOn) on += name;
        EXPECT_EQ(tabs->find(std::string(name) + "/Check")->getComponent<Image>()->enabled(), isOn);
      }
      EXPECT_EQ(on, s.on);
      EXPECT_EQ(journal, s.journal);
    }
    EXPECT_TRUE(driver.log().entries().empty());
  }
}

TEST(Toggle, LockedOrUngroupedTogglesActAlone) {
  const auto root = testing::freshFolder("toggles_alone");
  testing::writeFile(root / "Prefab/Tabs.json", tabsTemplate(false, "A"));
  TestDriver driver(root);
  driver.engine().instantiate("Prefab/Tabs");
  driver.step();
  Toggle& a = driver.control<Toggle>("Tabs/A");
  Toggle& b = driver.control<Toggle>("Tabs/B");
  b.setInteractable(false);
  driver.click("Tabs/B");
  EXPECT_FALSE(b.isOn()) << "a toggle that is not interactable ignores clicks";
  // Unlocked again, so that the next clicks depend on the group alone.
  b.setInteractable(true);
  // A starts on. Without the group, B's click turns B on and leaves A on, then A's click turns A
  // off. A running group would end the other way round, with A on and B off.
  driver.get("Tabs").getComponent<ToggleGroup>()->setEnabled(false);
  driver.click("Tabs/B");
  driver.click("Tabs/A");
  EXPECT_TRUE(b.isOn());
  EXPECT_FALSE(a.isOn()) << "without a running group each toggle flips on its own";
  a.setGroup(nullptr);
  a.setIsOnWithoutNotify(true);
  EXPECT_TRUE(a.isOn());
}

}  // namespace
}  // namespace tl::engine
