/*
 * Builds runs from the text and hands them to layoutText, both for the lines inside the node and
 * for the preferred sizes the layout asks for. Nothing is cached here, so a changed text or style
 * counts at the next call, and each call repeats the work.
 */
#include "engine/ui/Text.h"

#include "engine/ComponentRegistry.h"
#include "engine/Node.h"

namespace tl::engine {

std::vector<TextRun> Text::runs() const {
  // The plain path matches parseRichText in giving no runs for an empty text.
  if (mRichText) return parseRichText(mText, mColor);
  if (mText.empty()) return {};
  return {{mText, mColor}};
}

TextBlock Text::lines() const {
  const Rect& rect = node().frame().mLocalRect;
  return layoutText(runs(), style(), {rect.width, rect.height});
}

float Text::preferredWidth() const {
  TextStyle unwrapped = style();
  // Wrapping is off so that the width reflects the text, not the node's current size.
  unwrapped.mWrap = false;
  return layoutText(runs(), unwrapped, {}).mSize.x;
}

float Text::preferredHeight(float width) const {
  return layoutText(runs(), style(), {width, 0}).mSize.y;
}

LayoutSizes Text::layoutSizes(int axis) const {
  if (axis == 0) return {0, preferredWidth(), -1};
  // Wrapped height depends on width, so the node's width must be settled before axis 1 is asked
  // for.
  return {0, preferredHeight(nodeSize(node(), 0)), -1};
}

TextStyle Text::style() const {
  return {mFontSize, mLineSpacing, mWrap, mAlignment, mLetterSpacing};
}

void Text::registerClass(ComponentRegistry& registry) {
  auto c = registry.add<Text>("Text");
  addGraphicFields(c);
  c.field("text", &Text::mText)
      .field("fontSize", &Text::mFontSize)
      .field("alignment", &Text::mAlignment)
      .field("wrap", &Text::mWrap)
      .field("lineSpacing", &Text::mLineSpacing)
      .field("richText", &Text::mRichText)
      .field("letterSpacing", &Text::mLetterSpacing)
      .field("outline", &Text::mOutline)
      .field("outlineColor", &Text::mOutlineColor)
      .field("outlineDistance", &Text::mOutlineDistance);
}

}  // namespace tl::engine
