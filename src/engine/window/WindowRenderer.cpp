/*
 * Owns the SDL window or memory surface, the renderer on it, the fonts and the painter that draws
 * scenes. Both factory functions end in startDrawing(), which creates the painter only when there
 * is a renderer; the drawing methods therefore test mPainter. If no window can be made,
 * openWindow() still returns an object, one that draws into memory.
 */
#include "engine/window/WindowRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/window/Fonts.h"
#include "engine/window/Painter.h"

namespace tl::engine {

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

// Fonts do not change while the program runs; fontconfig is asked once.
const std::optional<FontFace>& chineseFont() {
  static const std::optional<FontFace> face = findFontFor("zh", U'中');
  return face;
}

}  // namespace

// The text metrics are installed for the whole engine here, and the earlier ones are remembered so
// that the destructor can put them back.
WindowRenderer::WindowRenderer()
    : mFonts(std::make_unique<FontLibrary>(chineseFont())),
      mMetrics(std::make_unique<TtfFontMetrics>(*mFonts)),
      mPreviousMetrics(setFontMetrics(mMetrics.get())) {}

// The order matters: the painter's textures need the renderer, the renderer needs its surface or
// window, and the window needs the video subsystem. The old metrics return before the members
// holding the current ones are destroyed.
WindowRenderer::~WindowRenderer() {
  mPainter.reset();
  if (mRenderer) SDL_DestroyRenderer(mRenderer);
  if (mSurface) SDL_FreeSurface(mSurface);
  if (mWindow) SDL_DestroyWindow(mWindow);
  if (mVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  setFontMetrics(mPreviousMetrics);
}

std::unique_ptr<WindowRenderer> WindowRenderer::openWindow(const std::string& title) {
  std::unique_ptr<WindowRenderer> r(new WindowRenderer());
  // Lets the input method show its candidate list for Chinese.
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  r->mVideoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (r->mVideoStarted)
    r->mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  kWindowWidth, kWindowHeight, SDL_WINDOW_RESIZABLE);
  if (!r->mWindow) {
    log(LogLevel::Error,
        std::string("WindowRenderer: no window (") + SDL_GetError() + "); drawing off-screen");
    r->startOffscreen(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
    return r;
  }
  SDL_SetWindowMinimumSize(r->mWindow, 320, 180);
  SDL_Renderer* renderer = SDL_CreateRenderer(r->mWindow, -1, SDL_RENDERER_ACCELERATED);
  // Falls back to software drawing when no accelerated renderer can be made; if that fails too,
  // startDrawing() logs it and leaves the painter unset.
  if (!renderer) renderer = SDL_CreateRenderer(r->mWindow, -1, SDL_RENDERER_SOFTWARE);
  r->startDrawing(renderer);
  return r;
}

std::unique_ptr<WindowRenderer> WindowRenderer::offscreen(int width, int height) {
  std::unique_ptr<WindowRenderer> r(new WindowRenderer());
  // A size of zero or less becomes 1, so the surface has at least one pixel.
  r->startOffscreen(std::max(width, 1), std::max(height, 1));
  return r;
}

void WindowRenderer::startOffscreen(int width, int height) {
  mSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  startDrawing(mSurface ? SDL_CreateSoftwareRenderer(mSurface) : nullptr);
}

void WindowRenderer::startDrawing(SDL_Renderer* renderer) {
  mRenderer = renderer;
  if (!mRenderer) {
    log(LogLevel::Error, std::string("WindowRenderer: cannot draw: ") + SDL_GetError());
    return;
  }
  // This mode governs plain fills, so images without a sprite can be translucent; textures carry
  // their own blend mode.
  SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
  mPainter = std::make_unique<Painter>(mRenderer, *mFonts);
}

void WindowRenderer::render(const Scene& scene) {
  // Without a window there is nothing to present, so off-screen frames are painted only by
  // saveFrame().
  if (!mWindow || !mPainter) return;
  mPainter->paint(scene);
  SDL_RenderPresent(mRenderer);
}

int WindowRenderer::screenWidth() const {
  int width = static_cast<int>(kCanvasWidth);
  if (mRenderer) SDL_GetRendererOutputSize(mRenderer, &width, nullptr);
  return width;
}

int WindowRenderer::screenHeight() const {
  int height = static_cast<int>(kCanvasHeight);
  if (mRenderer) SDL_GetRendererOutputSize(mRenderer, nullptr, &height);
  return height;
}

void WindowRenderer::setFullScreen(bool fullScreen) {
  if (mWindow) SDL_SetWindowFullscreen(mWindow, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool WindowRenderer::saveFrame(const Scene& scene, const std::filesystem::path& file) {
  const auto fail = [&](const std::string& why) {
    log(LogLevel::Error, "WindowRenderer.saveFrame " + file.string() + ": " + why);
    return false;
  };
  if (!mPainter) return fail("nothing can be drawn");
  // Paints afresh instead of reading the last frame, because SDL does not keep the output's
  // contents after presenting.
  mPainter->paint(scene);
  const int width = screenWidth();
  const int height = screenHeight();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return fail(SDL_GetError());
  // The PNG is written only if the pixels were read. Surface and read request use the same format,
  // so the bytes need no conversion.
  const bool saved = SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                          shot->pitch) == 0 &&
                     IMG_SavePNG(shot, file.c_str()) == 0;
  SDL_FreeSurface(shot);
  return saved || fail(SDL_GetError());
}

}  // namespace tl::engine
