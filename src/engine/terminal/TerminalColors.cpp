/*
 * Finds a palette index for a scene colour by exhaustive search: the colour is scaled to 0-255
 * channels and compared with the RGB value of each candidate index, and the smallest squared
 * distance wins. Text colours first pass a brightness test, and the dark ones skip the search and
 * get -1. Nothing is kept between calls.
 */
#include "engine/terminal/TerminalColors.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace tl::engine {

namespace {

struct Rgb {
  int r, g, b;
};

// xterm's standard colours: 0-7, then the bright ones 8-15.
constexpr std::array<Rgb, 16> kStandard = {{{0, 0, 0},
                                            {205, 0, 0},
                                            {0, 205, 0},
                                            {205, 205, 0},
                                            {0, 0, 238},
                                            {205, 0, 205},
                                            {0, 205, 205},
                                            {229, 229, 229},
                                            {127, 127, 127},
                                            {255, 0, 0},
                                            {0, 255, 0},
                                            {255, 255, 0},
                                            {92, 92, 255},
                                            {255, 0, 255},
                                            {0, 255, 255},
                                            {255, 255, 255}}};

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

Rgb paletteColor(int index) {
  if (index < 16) return kStandard[static_cast<size_t>(index)];
  if (index < 232) {
    // The cube index is a three-digit base-6 number with red as the highest digit: 110 gives 94,
    // digits 2, 3 and 4, so {135, 175, 215}.
    const int i = index - 16;
    return {kCubeLevels[static_cast<size_t>(i / 36)], kCubeLevels[static_cast<size_t>(i / 6 % 6)],
            kCubeLevels[static_cast<size_t>(i % 6)]};
  }
  const int grey = 8 + 10 * (index - 232);
  return {grey, grey, grey};
}

int channel(float value) {
  if (value <= 0) return 0;
  if (value >= 1) return 255;
  return static_cast<int>(value * 255 + 0.5f);
}

int64_t distance(const Rgb& a, const Rgb& b) {
  const int64_t dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

int nearestTerminalColor(const Color& color, int colorCount) {
  if (colorCount < 8) return 0;
  const Rgb want{channel(color.r), channel(color.g), channel(color.b)};
  // With 256 colours the search skips 0-15, whose shades vary between terminals. Counts between
  // the sizes round down: 88 searches 16 colours.
  const int first = colorCount >= 256 ? 16 : 0;
  const int end = colorCount >= 256 ? 256 : colorCount >= 16 ? 16 : 8;
  int best = first;
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  for (int i = first; i < end; ++i) {
    const int64_t d = distance(want, paletteColor(i));
    // Strictly less, so the lowest index wins a tie.
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

int terminalTextColor(const Color& color, int colorCount) {
  // Green weighs most and blue least: pure blue comes to 0.114 and gets -1, pure red to 0.299 and
  // is searched.
  const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
  if (luminance < 0.25f) return -1;
  return nearestTerminalColor(color, colorCount);
}

}  // namespace tl::engine
