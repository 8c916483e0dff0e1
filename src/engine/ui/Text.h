// A text on its node's rectangle. The content is kept as given; with rich text on (the default)
// its <color=...> tags colour parts of it (RichText.h) and are not shown. Lines wrap at the
// rectangle's width unless wrapping is off, and are aligned in the rectangle (TextLayout.h says
// how lines break and are measured). As a layout source (Layout.h) it prefers the width of its
// longest line and the height of its lines at the width it has. By default the pointer passes
// through a text.
// Two effects: letter spacing (TextLayout.h) and an outline, the glyphs drawn in the outline
// colour moved by the outline distance each way diagonally beneath the text (window front end
// only; the outline takes no room in layout).
// Serialized fields: "text", "fontSize", "alignment" (a name such as "MiddleCenter"), "wrap",
// "lineSpacing", "richText", "letterSpacing", "outline", "outlineColor", "outlineDistance",
// "color", "raycastTarget".
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace tl::engine {

class ComponentRegistry;

class Text : public Graphic, public LayoutSource {
 public:
  Text() : Graphic(false) {}

  const std::string& text() const { return mText; }
  void setText(std::string text) { change(mText, std::move(text)); }
  int fontSize() const { return mFontSize; }
  void setFontSize(int size) { change(mFontSize, size); }
  Alignment alignment() const { return mAlignment; }
  void setAlignment(Alignment alignment) { mAlignment = alignment; }
  bool wrap() const { return mWrap; }
  void setWrap(bool wrap) { change(mWrap, wrap); }
  float lineSpacing() const { return mLineSpacing; }
  void setLineSpacing(float spacing) { change(mLineSpacing, spacing); }
  bool richText() const { return mRichText; }
  void setRichText(bool richText) { change(mRichText, richText); }
  float letterSpacing() const { return mLetterSpacing; }
  void setLetterSpacing(float spacing) { change(mLetterSpacing, spacing); }
  bool outline() const { return mOutline; }
  void setOutline(bool outline) { mOutline = outline; }
  const Color& outlineColor() const { return mOutlineColor; }
  void setOutlineColor(const Color& color) { mOutlineColor = color; }
  float outlineDistance() const { return mOutlineDistance; }
  void setOutlineDistance(float distance) { mOutlineDistance = distance; }

  // The content as coloured runs (one run of the text's colour when rich text is off).
  std::vector<TextRun> runs() const;
  // The lines as laid out in the node's rectangle.
  TextBlock lines() const;
  // The width of the longest line without wrapping.
  float preferredWidth() const;
  // The height of all lines when laid out at that width.
  float preferredHeight(float width) const;

  LayoutSizes layoutSizes(int axis) const override;

  static void registerClass(ComponentRegistry& registry);

 protected:
  void onEnable() override { markLayoutForRebuild(node()); }
  void onDisable() override { markLayoutForRebuild(node()); }

 private:
  TextStyle style() const;
  // Sets a field that changes the size and marks the layout when it does.
  template <class T>
  void change(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    markLayoutForRebuild(node());
  }

  std::string mText;
  int mFontSize = 24;
  Alignment mAlignment = Alignment::UpperLeft;
  bool mWrap = true;
  float mLineSpacing = 1;
  bool mRichText = true;
  float mLetterSpacing = 0;
  bool mOutline = false;
  Color mOutlineColor{0, 0, 0, 0.5f};
  float mOutlineDistance = 1;  // canvas units
};

}  // namespace tl::engine
