// A one-line text entry (Selectable.h: interactable, tint). A press on it takes the keyboard focus
// (Pointer.h); typed text (UTF-8 from the platform's text input, Chinese included) is added at the
// end, Backspace takes the last character (code point) away, and Enter ends the edit and gives the
// focus up. Losing the focus in any other way ends the edit too. A field that is not interactable
// takes no focus.
//
// What is kept: the content type lets through, for Standard every character but control
// characters, for IntegerNumber digits and a "-" at the start, for Alphanumeric ASCII letters and
// digits; the character limit (0: none) counts code points; malformed UTF-8 is dropped. Setting the
// text goes through the same filter. Value listeners get the text after every change, end-edit
// listeners when an edit ends.
//
// It shows its text on its text component (with rich text off, so typed tags stay as typed) and
// enables its placeholder graphic only while the text is empty.
// Serialized fields: "text", "characterLimit", "contentType" ("Standard", "IntegerNumber",
// "Alphanumeric"), "textComponent" and "placeholder" (node paths), those of Selectable.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Pointer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace tl::engine {

class ComponentRegistry;

enum class ContentType { Standard, IntegerNumber, Alphanumeric };
void readField(const nlohmann::json& value, ContentType& out, const FieldContext& context);

class InputField : public Selectable, public TextInputHandler {
 public:
  const std::string& text() const { return mText; }
  void setText(std::string_view text) { replace(text, true); }
  void setTextWithoutNotify(std::string_view text) { replace(text, false); }
  int characterLimit() const { return mCharacterLimit; }
  void setCharacterLimit(int limit);
  ContentType contentType() const { return mContentType; }
  void setContentType(ContentType type);
  bool isFocused() const { return mFocused; }

  void addListener(std::function<void(const std::string&)> listener) {
    mValueListeners.add(std::move(listener));
  }
  void addEndEditListener(std::function<void(const std::string&)> listener) {
    mEndEditListeners.add(std::move(listener));
  }

  void onTextInput(std::string_view utf8) override;
  void onKeyInput(Key key) override;
  void onFocusGained() override;
  void onFocusLost() override;

  static void registerClass(ComponentRegistry& registry);

 protected:
  void onEnable() override;

 private:
  // The text with what is typed added, as far as the filter lets it through.
  std::string filtered(std::string text, std::string_view typed) const;
  void replace(std::string_view text, bool notify);
  void change(std::string text);
  void show();

  std::string mText;
  int mCharacterLimit = 0;
  ContentType mContentType = ContentType::Standard;
  Handle<Text> mTextComponent;
  Handle<Graphic> mPlaceholder;
  bool mFocused = false;
  Listeners<std::string> mValueListeners;
  Listeners<std::string> mEndEditListeners;
};

}  // namespace tl::engine
