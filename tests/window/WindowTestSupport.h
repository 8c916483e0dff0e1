// Helpers shared by the window front end's tests: no display and no sound device needed (SDL's
// dummy drivers), pictures written as PNG files, and an off-screen scene whose frames are saved and
// read back pixel by pixel.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/window/WindowBackends.h"
#include "engine/window/WindowRenderer.h"

namespace tl::engine::testing {

inline void useNoDisplay() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

inline SDL_Event keyEvent(Uint32 type, SDL_Keycode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  return e;
}

// A folder of its own under the temporary folder, emptied first.
inline std::filesystem::path freshFolder(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tl_window_" + name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

struct Rgba {
  int r = 0, g = 0, b = 0, a = 255;
  // Within a few steps of each other on every channel (edges are filtered).
  bool near(const Rgba& o, int tolerance = 4) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
           std::abs(b - o.b) <= tolerance && std::abs(a - o.a) <= tolerance;
  }
  bool isBlack() const { return r < 16 && g < 16 && b < 16; }
  friend std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
  }
};

inline constexpr Rgba kBlack{0, 0, 0, 255};

// Writes a PNG whose pixel (x, y from the top-left) has the colour pixel(x, y).
inline void writePng(const std::filesystem::path& file, int width, int height,
                     const std::function<Rgba(int, int)>& pixel) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgba c = pixel(x, y);
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
          SDL_MapRGBA(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                      static_cast<Uint8>(c.b), static_cast<Uint8>(c.a));
    }
  ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// A saved frame, read back.
class Shot {
 public:
  explicit Shot(const std::filesystem::path& file) {
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
      mSurface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Shot() { SDL_FreeSurface(mSurface); }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;

  bool loaded() const { return mSurface != nullptr; }
  int width() const { return mSurface ? mSurface->w : 0; }
  int height() const { return mSurface ? mSurface->h : 0; }
  // The pixel at window coordinates (from the top-left); black outside.
  Rgba at(int x, int y) const {
    if (!mSurface || x < 0 || y < 0 || x >= mSurface->w || y >= mSurface->h) return kBlack;
    Rgba c;
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<const Uint32*>(mSurface->pixels)[y * mSurface->pitch / 4 + x],
                mSurface->format, &r, &g, &b, &a);
    c = {r, g, b, a};
    return c;
  }
  // The pixel at a point of the canvas.
  Rgba atCanvas(float x, float y) const {
    const Vector2 w = CanvasScaler(width(), height()).toWindow(Vector2{x, y});
    return at(static_cast<int>(std::floor(w.x)), static_cast<int>(std::floor(w.y)));
  }
  // The smallest rectangle holding every pixel that is not black inside the window rectangle
  // [x0, x1) × [y0, y1); empty (w = 0) when there is none.
  SDL_Rect inkBox(int x0, int y0, int x1, int y1) const {
    int left = x1, top = y1, right = x0 - 1, bottom = y0 - 1;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!at(x, y).isBlack()) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    if (right < left) return {x0, y0, 0, 0};
    return {left, top, right - left + 1, bottom - top + 1};
  }
  // How many pixels inside the window rectangle [x0, x1) × [y0, y1) pass the test.
  int count(int x0, int y0, int x1, int y1, const std::function<bool(const Rgba&)>& test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(at(x, y)) ? 1 : 0;
    return n;
  }

 private:
  SDL_Surface* mSurface = nullptr;
};

// The colour a picture should have at a point of the canvas.
struct PixelCase {
  const char* what;
  float x, y;
  Rgba expected;
};

inline void expectPixels(const Shot& shot, std::span<const PixelCase> cases, int tolerance = 4) {
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(shot.atCanvas(c.x, c.y).near(c.expected, tolerance)) << shot.atCanvas(c.x, c.y);
  }
}

// An engine drawing off-screen, with a resource folder of its own; nodes are placed by their
// bottom-left corner.
class OffscreenScene {
 public:
  explicit OffscreenScene(const std::string& name, int width = 1920, int height = 1080)
      : mRoot((useNoDisplay(), freshFolder(name))),
        mEngine(mRoot, makeOffscreenBackends(width, height)) {}
  ~OffscreenScene() { std::filesystem::remove_all(mRoot); }

  const std::filesystem::path& root() const { return mRoot; }
  Engine& engine() { return mEngine; }
  WindowRenderer& renderer() { return dynamic_cast<WindowRenderer&>(mEngine.renderer()); }

  // A node at (x, y) with that size, in its parent's rectangle (null: on the canvas).
  Node& place(const std::string& name, float x, float y, float width, float height,
              Node* parent = nullptr) {
    Node& node = mEngine.scene().createNode(name, parent);
    node.layout().mAnchorMin = node.layout().mAnchorMax = node.layout().mPivot = {0, 0};
    node.layout().mAnchoredPosition = {x, y};
    node.layout().mSizeDelta = {width, height};
    return node;
  }

  // Runs a frame (bringing layouts up to date), then saves it and reads it back.
  std::unique_ptr<Shot> shot(const std::string& fileName = "frame.png") {
    mEngine.runFrame();
    const auto file = mRoot / fileName;
    EXPECT_TRUE(renderer().saveFrame(mEngine.scene(), file));
    return std::make_unique<Shot>(file);
  }

 private:
  std::filesystem::path mRoot;
  Engine mEngine;
};

}  // namespace tl::engine::testing
