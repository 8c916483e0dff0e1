// A text on its node's rectangle. The content is kept as given, rich-text tags included; how tags
// are drawn is the renderer's business. By default the pointer passes through a text.
// Serialized fields: "text", "fontSize", "alignment" (a name such as "MiddleCenter"), "color",
// "raycastTarget".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace tl::engine {

class ComponentRegistry;

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

std::string_view alignmentName(TextAlignment alignment);
std::optional<TextAlignment> alignmentFromName(std::string_view name);

class Text : public Graphic {
 public:
  Text() : Graphic(false) {}

  const std::string& text() const { return mText; }
  void setText(std::string text) { mText = std::move(text); }
  int fontSize() const { return mFontSize; }
  void setFontSize(int size) { mFontSize = size; }
  TextAlignment alignment() const { return mAlignment; }
  void setAlignment(TextAlignment alignment) { mAlignment = alignment; }

  static void registerClass(ComponentRegistry& registry);

 private:
  std::string mText;
  int mFontSize = 24;
  TextAlignment mAlignment = TextAlignment::UpperLeft;
};

}  // namespace tl::engine
