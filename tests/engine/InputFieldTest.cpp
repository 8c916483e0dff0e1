/*
 * Types into an input field as a player would and checks the text it keeps, the listeners it calls
 * and when an edit ends. The fixture loads a form with a field, its text and placeholder nodes,
 * and a button to click elsewhere. Both listeners append to vectors, so the tests can check how
 * often they ran as well as what they were given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineTestSupport.h"
#include "engine/TestDriver.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace tl::engine {
namespace {

// The field refers to its text and placeholder by paths that start below "Form". "Elsewhere" lies
// well under the field, so a click on it cannot hit the field.
constexpr const char* kForm = R"({
  "name": "Form", "anchorMin": [0, 0], "anchorMax": [1, 1],
  "children": [
    {"name": "Input", "anchoredPosition": [0, 100], "sizeDelta": [600, 80],
     "components": [{"class": "Image"}, {"class": "InputField",
                     "fields": {"textComponent": "Input/Text", "placeholder": "Input/Hint"}}],
     "children": [
       {"name": "Text", "anchorMin": [0, 0], "anchorMax": [1, 1], "components": [{"class": "Text"}]},
       {"name": "Hint", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "components": [{"class": "Text", "fields": {"text": "请输入礼包码"}}]}]},
    {"name": "Elsewhere", "anchoredPosition": [0, -200], "sizeDelta": [200, 80],
     "components": [{"class": "Button"}]}
  ]
})";

class InputFieldTyping : public ::testing::Test {
 protected:
  // The template has to be on disk before it is instantiated, and the field has to be found before
  // listeners can be added to it.
  InputFieldTyping() {
    testing::writeFile(mRoot / "Prefab/Form.json", kForm);
    mDriver.engine().instantiate("Prefab/Form");
    mField = &mDriver.control<InputField>("Form/Input");
    mField->addListener([this](const std::string& text) { mValues.push_back(text); });
    mField->addEndEditListener([this](const std::string& text) { mEnded.push_back(text); });
  }

  std::filesystem::path mRoot = testing::freshFolder("input_field");
  TestDriver mDriver{mRoot};
  InputField* mField = nullptr;
  // Holds the full text after each change, not the characters added.
  std::vector<std::string> mValues;
  std::vector<std::string> mEnded;
};

TEST_F(InputFieldTyping, TypingKeepsWhatTheFieldTakes) {
  struct Case {
    const char* what;
    ContentType type;
    int limit;
    std::vector<const char*> input;  // typed texts; "\b" is the Backspace key
    const char* text;
    size_t changes;
  };
  // The last number counts the changes reported, and input that leaves the text as it was reports
  // none. With limit 4, "ab你好吗" is cut to "ab你好" and the "x" after it is refused: one change. For
  // integers "-12a3" becomes "-123", then the second minus and the full-width digit are both
  // dropped: again one change.
  const Case cases[] = {
      {"Chinese from the text input", ContentType::Standard, 0, {"你好", "世界"}, "你好世界", 2},
      {"backspace takes one code point", ContentType::Standard, 0, {"a你好", "\b", "\b"}, "a", 3},
      {"backspace on nothing changes nothing", ContentType::Standard, 0, {"\b"}, "", 0},
      {"the limit counts characters", ContentType::Standard, 4, {"ab你好吗", "x"}, "ab你好", 1},
      {"control characters and broken bytes go",
       ContentType::Standard,
       0,
       {"a\nb\tc\xff\xc3"},
       "abc",
       1},
      {"integers: digits and a leading minus",
       ContentType::IntegerNumber,
       0,
       {"-12a3", "-", "４"},
       "-123",
       1},
      {"a minus only at the start", ContentType::IntegerNumber, 0, {"5-"}, "5", 1},
      {"alphanumeric: ASCII letters and digits",
       ContentType::Alphanumeric,
       0,
       {"ab_12 中C"},
       "ab12C",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the text before the type and limit change, so that what the row before typed is not
    // measured against the new rules. The recorded values are cleared last, which leaves only the
    // typing to be counted.
    mField->setTextWithoutNotify("");
    mField->setContentType(c.type);
    mField->setCharacterLimit(c.limit);
    mValues.clear();
    for (const char* input : c.input) {
      // A key goes to whatever has the focus, while typeText names the field and gives it the
      // focus itself.
      if (std::string(input) == "\b")
        mDriver.pressKey(Key::Backspace);
      else
        mDriver.typeText("Form/Input", input);
    }
    EXPECT_EQ(mField->text(), c.text);
    EXPECT_EQ(mValues.size(), c.changes);
    // back() on an empty vector is undefined, and one row expects no change at all.
    if (!mValues.empty()) {
      EXPECT_EQ(mValues.back(), c.text);
    }
    EXPECT_EQ(mDriver.text("Form/Input/Text"), c.text);
  }
}

TEST_F(InputFieldTyping, EditsEndOnEnterOrWhenTheFocusGoes) {
  Node& hint = mDriver.get("Form/Input/Hint");
  EXPECT_TRUE(hint.getComponent<Text>()->enabled());
  mDriver.typeText("Form/Input", "<color=red>码");
  EXPECT_TRUE(mField->isFocused());
  EXPECT_FALSE(hint.getComponent<Text>()->enabled()) << "the placeholder hides while there is text";
  EXPECT_FALSE(mDriver.control<Text>("Form/Input/Text").richText()) << "typed tags stay text";
  // Enter takes the focus from the field and from the pointer, and reports the finished text once.
  mDriver.pressKey(Key::Enter);
  EXPECT_FALSE(mField->isFocused());
  EXPECT_EQ(mDriver.engine().pointer().focus(), nullptr);
  EXPECT_EQ(mEnded, (std::vector<std::string>{"<color=red>码"}));
  // The event is injected directly because typeText would focus the field again. It is handled
  // only when the next frame runs.
  mDriver.inject(InputEvent::text("不再"));
  mDriver.step();
  EXPECT_EQ(mField->text(), "<color=red>码") << "without the focus nothing is typed";

  // Focusing the field again keeps its text, so the new character is added at the end. The click
  // on another control then ends the edit just as Enter did.
  mDriver.typeText("Form/Input", "!");
  mDriver.click("Form/Elsewhere");
  EXPECT_EQ(mEnded, (std::vector<std::string>{"<color=red>码", "<color=red>码!"}));

  mField->setInteractable(false);
  mDriver.typeText("Form/Input", "x");
  mDriver.click("Form/Elsewhere");
  EXPECT_EQ(mField->text(), "<color=red>码!");
  EXPECT_EQ(mEnded.size(), 2u) << "a field that is not interactable takes no focus";

  // Unlike setTextWithoutNotify, setText tells the listeners. It also works while the field is not
  // interactable, as that blocks only the player's input.
  mField->setText("");
  EXPECT_TRUE(hint.getComponent<Text>()->enabled());
  EXPECT_EQ(mValues.back(), "");
}

}  // namespace
}  // namespace tl::engine
