/*
 * Finds an installed font, opens it at the sizes asked for and measures text with it. findFontFor
 * picks the face, FontLibrary opens and owns the SDL_ttf fonts, and TtfFontMetrics reads advances
 * and heights through the library. A failure to start or to open one size sets mFailed for good:
 * from then on font() gives null and uncached measurements come from the fixed metrics. The
 * metrics hold a reference to the library, so it must outlive them.
 */
#include "engine/window/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace tl::engine {

namespace {

// The character set belongs to the pattern and is not freed here. Fonts that are not scalable are
// refused because the face is opened at arbitrary pixel sizes.
bool fontHas(FcPattern* font, char32_t sample) {
  FcCharSet* chars = nullptr;
  FcBool scalable = FcFalse;
  return FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch &&
         FcCharSetHasChar(chars, sample) &&
         FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
}

int clampSize(int size) {
  return std::clamp(size, 1, kMaxFontSize);
}

}  // namespace

std::optional<FontFace> findFontFor(std::string_view language, char32_t sample) {
  if (!FcInit()) return std::nullopt;
  const std::string name = ":lang=" + std::string(language);
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
  if (!pattern) return std::nullopt;
  // Both substitutions must come before the sort, which matches against the completed pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // The result is ordered by closeness to the pattern, so the first font that passes the checks
  // below is the preferred one.
  FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  std::optional<FontFace> found;
  for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
    FcPattern* font = fonts->fonts[i];
    FcChar8* file = nullptr;
    int index = 0;
    if (!fontHas(font, sample) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
      continue;
    // If the pattern has no index, it stays 0, the first face in the file.
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    // The path is copied here, as file points into the font set destroyed below.
    found = FontFace{reinterpret_cast<const char*>(file), index};
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcPatternDestroy(pattern);
  return found;
}

FontLibrary::FontLibrary(std::optional<FontFace> face) : mFace(std::move(face)) {
  // Kept apart from mFailed: without a face the library has failed but SDL_ttf is running and must
  // still be shut down.
  mStarted = TTF_Init() == 0;
  if (!mStarted) {
    log(LogLevel::Error, std::string("FontLibrary: SDL_ttf did not start: ") + TTF_GetError());
    mFailed = true;
  } else if (!mFace) {
    log(LogLevel::Error, "FontLibrary: no installed font covers Chinese; texts are not drawn");
    mFailed = true;
  }
}

FontLibrary::~FontLibrary() {
  // Fonts have to be closed before SDL_ttf quits.
  for (auto& [size, font] : mFonts) TTF_CloseFont(font);
  if (mStarted) TTF_Quit();
}

TTF_Font* FontLibrary::font(int pixelSize) {
  if (mFailed) return nullptr;
  pixelSize = clampSize(pixelSize);
  if (auto it = mFonts.find(pixelSize); it != mFonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(mFace->mFile.c_str(), pixelSize, mFace->mIndex);
  if (!font) {
    log(LogLevel::Error, "FontLibrary: cannot open " + mFace->mFile.string() + ": " +
                             TTF_GetError() + "; texts are not drawn");
    mFailed = true;
    return nullptr;
  }
  return mFonts[pixelSize] = font;
}

bool FontLibrary::hasGlyph(char32_t codePoint) {
  TTF_Font* any = font(32);  // any size: the glyph set is the same at all
  return any && TTF_GlyphIsProvided32(any, codePoint);
}

float TtfFontMetrics::advance(char32_t codePoint, int fontSize) const {
  if (fontSize <= 0 || codePoint < 0x20 || codePoint == 0x7f) return 0;
  const int size = clampSize(fontSize);
  // 1 up to the maximum size. At font size 1024 the font is measured at 512 and the result
  // doubled.
  const float beyond = static_cast<float>(fontSize) / static_cast<float>(size);
  // The size fills the upper 32 bits and the code point the lower, so two pairs cannot share a
  // key. The stored advance is unscaled, which lets 512 and 1024 share an entry.
  const uint64_t key = uint64_t(size) << 32 | codePoint;
  if (auto it = mAdvances.find(key); it != mAdvances.end()) return it->second * beyond;
  TTF_Font* font = mFonts.font(size);
  int advance = 0;
  // The fallback gets the unclamped size, since it scales to any size itself, and its result is
  // not cached.
  if (!font ||
      TTF_GlyphMetrics32(font, codePoint, nullptr, nullptr, nullptr, nullptr, &advance) != 0)
    return mFallback.advance(codePoint, fontSize);
  mAdvances[key] = static_cast<float>(advance);
  return static_cast<float>(advance) * beyond;
}

float TtfFontMetrics::lineHeight(int fontSize) const {
  if (fontSize <= 0) return 0;
  const int size = clampSize(fontSize);
  TTF_Font* font = mFonts.font(size);
  if (!font) return mFallback.lineHeight(fontSize);
  return static_cast<float>(TTF_FontHeight(font)) * static_cast<float>(fontSize) /
         static_cast<float>(size);
}

}  // namespace tl::engine
