// The window front end's font: an installed font that covers Chinese, found through fontconfig
// and opened by SDL_ttf at every size asked for, and the text metrics taken from it, which the
// front end installs for TextLayout so that layout and drawing measure alike.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/ui/TextLayout.h"

namespace tl::engine {

// A font file and the face inside it (collections such as .ttc hold several).
struct FontFace {
  std::filesystem::path mFile;
  int mIndex = 0;
};

// The font fontconfig prefers for a language ("zh") among those that have a glyph for `sample`;
// nothing when none is installed.
std::optional<FontFace> findFontFor(std::string_view language, char32_t sample);

// Sizes are clamped to this; larger texts scale the metrics of this size.
inline constexpr int kMaxFontSize = 512;

// Opens the face at each pixel size once and keeps it until it is destroyed.
class FontLibrary {
 public:
  // Without a face (or when it cannot be opened) every font is null; logged once.
  explicit FontLibrary(std::optional<FontFace> face);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face at a pixel size (clamped to 1..kMaxFontSize), or null.
  TTF_Font* font(int pixelSize);
  // Whether the face draws the code point (rather than its missing-glyph box).
  bool hasGlyph(char32_t codePoint);

 private:
  std::optional<FontFace> mFace;
  std::map<int, TTF_Font*> mFonts;
  bool mStarted = false;
  bool mFailed = false;
};

// Advances and line heights from the font, in canvas units at the font size; the fixed metrics
// when there is no font.
class TtfFontMetrics : public FontMetrics {
 public:
  explicit TtfFontMetrics(FontLibrary& fonts) : mFonts(fonts) {}

  float advance(char32_t codePoint, int fontSize) const override;
  float lineHeight(int fontSize) const override;

 private:
  FontLibrary& mFonts;
  FixedFontMetrics mFallback;
  // Advances at font sizes up to kMaxFontSize, by size and code point.
  mutable std::unordered_map<uint64_t, float> mAdvances;
};

}  // namespace tl::engine
