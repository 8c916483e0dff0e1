/*
 * Holds the editing side of a text entry. Typed text is run through filtered() on top of the
 * present text, while a text set from code, a new limit or a new content type refilters the whole
 * from empty through replace(). Notifying paths end in change(), which stores, shows and then
 * tells the value listeners. Focus gates typing: mFocused is set and cleared by the focus
 * callbacks alone.
 */
#include "engine/ui/InputField.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/ui/Utf8.h"

namespace tl::engine {

namespace {

bool isDigit(char32_t c) {
  return c >= '0' && c <= '9';
}

bool isAsciiLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void readField(const nlohmann::json& value, ContentType& out, const FieldContext&) {
  // The names stand in the order of the enumerators, so a new content type needs its name at the
  // same place.
  static constexpr std::array<std::string_view, 3> kNames = {"Standard", "IntegerNumber",
                                                             "Alphanumeric"};
  readEnumByName(value, out, kNames);
}

void InputField::setCharacterLimit(int limit) {
  mCharacterLimit = limit;
  // The limit is stored first so that the filter already uses it: with 5, "abcdefgh" becomes
  // "abcde" and the value listeners hear of it.
  replace(std::string(mText), true);
}

void InputField::setContentType(ContentType type) {
  mContentType = type;
  replace(std::string(mText), true);
}

void InputField::onTextInput(std::string_view utf8) {
  if (mFocused && mInteractable) change(filtered(mText, utf8));
}

void InputField::onKeyInput(Key key) {
  if (!mFocused || !mInteractable) return;
  if (key == Key::Backspace && !mText.empty()) {
    std::string shorter = mText;
    removeLastCodePoint(shorter);
    change(std::move(shorter));
  } else if (key == Key::Enter && engine().pointer().focus() == this) {
    // Enter just gives the focus up; the end-edit listeners are called by onFocusLost().
    engine().pointer().setFocus(nullptr);
  }
}

void InputField::onFocusGained() {
  // A field that is not interactable stays unfocused here, so losing the focus later reports no
  // end of edit.
  mFocused = mInteractable;
}

void InputField::onFocusLost() {
  if (!mFocused) return;
  // Cleared before the call, so a listener sees the field as unfocused and a nested loss of focus
  // returns early.
  mFocused = false;
  mEndEditListeners.call(*this, "end-edit", mText);
}

void InputField::onEnable() {
  Selectable::onEnable();
  show();
}

std::string InputField::filtered(std::string text, std::string_view typed) const {
  size_t count = countCodePoints(text);
  for (size_t pos = 0; pos < typed.size();) {
    const auto c = decodeUtf8(typed, pos);
    // The loop has no step of its own: decodeUtf8() moves pos. Past the limit the rest is decoded
    // and dropped, so with limit 3 "ab" plus "cde" gives "abc".
    if (!c || (mCharacterLimit > 0 && count >= static_cast<size_t>(mCharacterLimit))) continue;
    bool keep = false;
    switch (mContentType) {
      case ContentType::Standard:
        keep = *c >= 0x20 && *c != 0x7f;
        break;
      case ContentType::IntegerNumber:
        // Tests the text kept so far, not the typed position: "a-12" set on an empty field gives
        // "-12", while "-5" typed after "12" gives "125".
        keep = isDigit(*c) || (*c == '-' && text.empty());
        break;
      case ContentType::Alphanumeric:
        keep = isDigit(*c) || isAsciiLetter(*c);
        break;
    }
    if (!keep) continue;
    appendUtf8(text, *c);
    ++count;
  }
  return text;
}

void InputField::replace(std::string_view text, bool notify) {
  std::string kept = filtered({}, text);
  if (notify) return change(std::move(kept));
  mText = std::move(kept);
  show();
}

void InputField::change(std::string text) {
  // Input that the filter drops entirely ends here, without a call to the listeners.
  if (text == mText) return;
  mText = std::move(text);
  show();
  mValueListeners.call(*this, "value", mText);
}

void InputField::show() {
  if (Text* shown = mTextComponent.get()) {
    shown->setRichText(false);
    shown->setText(mText);
  }
  if (Graphic* placeholder = mPlaceholder.get()) placeholder->setEnabled(mText.empty());
}

void InputField::registerClass(ComponentRegistry& registry) {
  auto c = registry.add<InputField>("InputField");
  addSelectableFields(c);
  c.field("text", &InputField::mText)
      .field("characterLimit", &InputField::mCharacterLimit)
      .field("contentType", &InputField::mContentType)
      .field("textComponent", &InputField::mTextComponent)
      .field("placeholder", &InputField::mPlaceholder);
}

}  // namespace tl::engine
