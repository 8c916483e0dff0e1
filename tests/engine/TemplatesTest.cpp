/*
 * Checks how JSON templates become nodes and components, and how single field values are read. A
 * sample component with many kinds of field is registered with the engine; tests write a template
 * to a fresh folder, instantiate it and compare the result with the text. Mistakes inside a
 * template are logged and skipped, while a file that is not a node object yields null. The last
 * test leaves the engine out and calls readField directly, where a wrong value throws.
 */
#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineTestSupport.h"
#include "engine/Templates.h"
#include "engine/TestDriver.h"
#include "engine/ui/Text.h"

namespace tl::engine {
namespace {

// Registered as a class of its own, so that a template can set an inherited field on the derived
// component.
class SampleBase : public Component {
 public:
  int mBaseValue = 0;
};

// The gap at 1 matters: a template gives the number 2, which must be taken as the enumerator's
// value and not as its position.
enum class Mood { Calm = 0, Angry = 2 };

// A component with one field of each kind; at creation it notes what it saw.
class Sample : public SampleBase {
 public:
  int mCount = 0;
  float mSpeed = 0;
  bool mFlag = false;
  std::string mLabel = "default";
  char mSplit = ',';
  Mood mMood = Mood::Calm;
  Vector3 mOffset;
  Color mTint;
  std::vector<int> mIds;
  // A reference to a node, given in a template as a path from the node that holds the component.
  Handle<Node> mTarget;
  // A reference to a component; the template still names a node, and the Text on that node is
  // meant.
  Handle<Text> mTitle;
  std::string mSeenAtCreation;

 protected:
  void onCreate() override {
    mSeenAtCreation = std::to_string(mCount) + " " + (mTitle ? mTitle.get()->text() : "<none>");
  }
};

void registerSamples(ComponentRegistry& registry) {
  // The quoted names are the keys used under "fields" in a template and need not match the
  // members.
  registry.add<SampleBase>("SampleBase").field("baseValue", &SampleBase::mBaseValue);
  registry.add<Sample>("Sample")
      .inherits("SampleBase")
      .field("count", &Sample::mCount)
      .field("speed", &Sample::mSpeed)
      .field("flag", &Sample::mFlag)
      .field("label", &Sample::mLabel)
      .field("split", &Sample::mSplit)
      .field("mood", &Sample::mMood)
      .field("offset", &Sample::mOffset)
      .field("tint", &Sample::mTint)
      .field("ids", &Sample::mIds)
      .field("target", &Sample::mTarget)
      .field("title", &Sample::mTitle);
}

// Sets every registered field to something other than its default, so a field that was skipped
// shows up. "Body" is inactive, yet the reference to "Body/Deep" must still resolve.
constexpr const char* kPanel = R"({
  "name": "Panel", "layer": "UI", "anchorMin": [0, 0], "anchorMax": [1, 1],
  "components": [{"class": "Sample", "fields": {
      "baseValue": 7, "count": 3, "speed": 1.5, "flag": true, "label": "你好", "split": "|",
      "mood": 2, "offset": [1, 2, 3], "tint": "#FF000080", "ids": [4, 5],
      "target": "Body/Deep", "title": "Title"}}],
  "children": [
    {"name": "Title", "pivot": [0, 1], "sizeDelta": [300, 40], "anchoredPosition": [5, -5],
     "components": [{"class": "Text", "fields": {"text": "标题", "fontSize": 30, "alignment": "MiddleCenter"}}]},
    {"name": "Body", "active": false, "position": [0, 0, 9], "scale": [2, 2, 1],
     "children": [{"name": "Deep", "layer": 3}]}
  ]
})";

class Templates : public ::testing::Test {
 protected:
  Templates() {
    testing::writeFile(mRoot / "Prefab/Test/Panel.json", kPanel);
    // Must come before the first instantiate, because a class that is not registered is logged as
    // unknown and left out.
    registerSamples(mDriver.engine().registry());
  }
  std::filesystem::path mRoot = testing::freshFolder("templates");
  TestDriver mDriver{mRoot};
};

TEST_F(Templates, InstantiationBuildsTheTreeAndSetsFieldsBeforeCreation) {
  Node* panel = mDriver.engine().instantiate("Prefab/Test/Panel");
  ASSERT_NE(panel, nullptr);
  // Bad parts are logged and do not throw, so an empty log is what shows that all of the template
  // was accepted.
  EXPECT_TRUE(mDriver.log().entries().empty());
  EXPECT_EQ(panel->name(), "Panel");
  EXPECT_EQ(panel->layerName(), "UI");
  EXPECT_EQ(panel->screenRect(), (Rect{0, 0, 1920, 1080}));

  Node& title = *panel->findChild("Title");
  EXPECT_EQ(title.layout().mPivot, (Vector2{0, 1}));
  // The pivot is the top left corner and sits at the canvas centre (960, 540) moved by (5, -5), so
  // at (965, 535). The rect starts at the lower edge, 535 - 40 = 495.
  EXPECT_EQ(title.screenRect(), (Rect{965, 495, 300, 40}));
  const Text& text = *title.getComponent<Text>();
  EXPECT_EQ(text.text(), "标题");
  EXPECT_EQ(text.fontSize(), 30);
  EXPECT_EQ(text.alignment(), Alignment::MiddleCenter);

  Node& body = *panel->findChild("Body");
  EXPECT_FALSE(body.activeSelf());
  EXPECT_EQ(body.localPosition(), (Vector3{0, 0, 9}));
  EXPECT_EQ(body.localScale(), (Vector3{2, 2, 1}));
  EXPECT_EQ(body.find("Deep")->layer(), 3);

  const Sample& s = *panel->getComponent<Sample>();
  EXPECT_EQ(s.mBaseValue, 7);
  EXPECT_EQ(s.mCount, 3);
  EXPECT_FLOAT_EQ(s.mSpeed, 1.5f);
  EXPECT_TRUE(s.mFlag);
  EXPECT_EQ(s.mLabel, "你好");
  EXPECT_EQ(s.mSplit, '|');
  EXPECT_EQ(s.mMood, Mood::Angry);
  EXPECT_EQ(s.mOffset, (Vector3{1, 2, 3}));
  // The last two hex digits are the alpha: 80 is 128 of 255.
  EXPECT_NEAR(s.mTint.a, 128 / 255.0, 1e-6);
  EXPECT_EQ(s.mTint.r, 1);
  EXPECT_EQ(s.mIds, (std::vector<int>{4, 5}));
  EXPECT_EQ(s.mTarget.get(), body.find("Deep"));
  EXPECT_EQ(s.mTitle.get(), &text);
  EXPECT_EQ(s.mSeenAtCreation, "3 标题") << "fields, references included, are set before creation";

  // The copy goes inside the first panel's Body, which has a "Deep" of its own, so a lookup from
  // the wrong root would find the first panel's node.
  Node* second = mDriver.engine().instantiate("Prefab/Test/Panel", &body);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->parent(), &body);
  EXPECT_EQ(second->getComponent<Sample>()->mTarget.get(), second->find("Body/Deep"))
      << "references resolve inside their own copy";
}

TEST_F(Templates, BadPartsAreLoggedAndTheRestLoads) {
  // Every mistake sits beside something valid, such as "speed" after the bad "count", so the test
  // can also see that loading goes on.
  testing::writeFile(mRoot / "Prefab/Test/Bad.json", R"({
    "name": "Bad", "colour": [1, 1, 1], "active": "yes",
    "components": [
      {"class": "NoSuchClass"},
      {"class": "Sample", "fields": {"count": "three", "speed": 2, "nope": 1, "target": "Missing"}},
      {"fields": {}}],
    "children": [{"name": "Kid", "layer": 40, "components": [{"class": "Text", "fields": {"text": "ok"}}]}, 5]
  })");
  Node* bad = mDriver.engine().instantiate("Prefab/Test/Bad");
  ASSERT_NE(bad, nullptr);
  const MemoryLogSink& log = mDriver.log();
  // Messages are matched as parts of log entries, and only the first includes the file. Components
  // and children are counted from 0, so "component 2" is the third and "child 1" the second.
  for (const char* message :
       {"Prefab/Test/Bad.json: node \"Bad\": unknown component class \"NoSuchClass\"",
        "node \"Bad\": Sample.count: expected a whole number",
        "node \"Bad\": Sample.nope: unknown field",
        "node \"Bad\": Sample.target: no node \"Missing\" in the template",
        "node \"Bad\": \"colour\": unknown key", "node \"Bad\": \"active\": expected true or false",
        "node \"Bad\": component 2 needs a text \"class\"",
        "node \"Bad/Kid\": \"layer\": a layer is 0-31 or a layer name",
        "node \"Bad\": child 1 is not a node object"}) {
    EXPECT_TRUE(log.contains(message)) << message;
  }
  // A value that cannot be read leaves the default, so the node stays active.
  EXPECT_TRUE(bad->activeSelf());
  EXPECT_FLOAT_EQ(bad->getComponent<Sample>()->mSpeed, 2);
  // Only Sample is left of the three components, even though some of its fields were wrong.
  EXPECT_EQ(bad->componentCount(), 1u);
  EXPECT_EQ(bad->childCount(), 1u);
  // The child's bad layer costs it neither its place in the tree nor its text.
  EXPECT_EQ(mDriver.text("Bad/Kid"), "ok");
}

TEST_F(Templates, MalformedFilesAreRefused) {
  struct Case {
    const char* file;
    const char* text;
    const char* message;
  };
  // The first text breaks off in the middle of an object; the second is valid JSON, but an array
  // where a single node is needed.
  const Case cases[] = {
      {"Broken", R"({"name": "x", )", "Broken.json: not valid JSON"},
      {"List", R"([{"name": "x"}])", "List.json: the top level must be a node object"},
  };
  for (const Case& c : cases) {
    testing::writeFile(mRoot / "Prefab" / (std::string(c.file) + ".json"), c.text);
    EXPECT_EQ(mDriver.engine().instantiate(std::string("Prefab/") + c.file), nullptr);
    EXPECT_TRUE(mDriver.log().contains(c.message)) << c.message;
  }
  // The refusals above have left messages, which would hide whether the missing template adds one.
  mDriver.log().clear();
  EXPECT_EQ(mDriver.engine().instantiate("Prefab/Missing"), nullptr);
  EXPECT_TRUE(mDriver.log().entries().empty()) << "a missing template is for the caller to report";
}

TEST(FieldValues, WrongKindsAreRefused) {
  // An empty context is enough, as none of the kinds below is a reference that has to be looked
  // up.
  const FieldContext none;
  struct Case {
    const char* json;
    std::function<void(const nlohmann::json&)> read;
    const char* error;
  };
  // 3000000000 is a whole number but above 2147483647, the largest 32-bit int, so it has a
  // different error from 3.5. Elements are counted from 0, so "element 1" is the second, and a
  // list passes on the error of the element that failed.
  const Case cases[] = {
      {"3.5",
       [&](const nlohmann::json& v) {
         int i;
         readField(v, i, none);
       },
       "expected a whole number"},
      {"3000000000",
       [&](const nlohmann::json& v) {
         int i;
         readField(v, i, none);
       },
       "out of range"},
      {"-1",
       [&](const nlohmann::json& v) {
         unsigned u;
         readField(v, u, none);
       },
       "out of range"},
      {"\"ab\"",
       [&](const nlohmann::json& v) {
         char c;
         readField(v, c, none);
       },
       "one character"},
      {"\"#12345\"",
       [&](const nlohmann::json& v) {
         Color c;
         readField(v, c, none);
       },
       "colour"},
      {"[1, 2]",
       [&](const nlohmann::json& v) {
         Color c;
         readField(v, c, none);
       },
       "[r, g, b, a]"},
      {"[1, \"x\"]",
       [&](const nlohmann::json& v) {
         Vector2 p;
         readField(v, p, none);
       },
       "element 1"},
      {"[1, 2.5]",
       [&](const nlohmann::json& v) {
         std::vector<int> l;
         readField(v, l, none);
       },
       "element 1: expected a whole number"},
      {"1",
       [&](const nlohmann::json& v) {
         std::string s;
         readField(v, s, none);
       },
       "expected a text"},
  };
  for (const Case& c : cases) {
    try {
      c.read(nlohmann::json::parse(c.json));
      // Reached only if nothing was thrown. It records a failure without stopping, so the
      // remaining cases still run.
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const FieldError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos)
          << c.json << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace tl::engine
