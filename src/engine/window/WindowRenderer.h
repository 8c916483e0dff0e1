// The renderer of the window front end (SDL2): draws the scene into a resizable window, or
// off-screen into a picture in memory that needs no display, and saves any frame as a PNG file.
// While it lives, texts are laid out with the metrics of its font (TextLayout.h), so layout and
// drawing agree.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Backends.h"
#include "engine/FrameSaver.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace tl::engine {

class FontLibrary;
class FontMetrics;
class Painter;
class TtfFontMetrics;

class WindowRenderer : public Renderer, public FrameSaver {
 public:
  // A resizable window of 1280 × 720; when none can be opened (no display), that is logged and
  // it draws off-screen at 1920 × 1080 instead.
  static std::unique_ptr<WindowRenderer> openWindow(const std::string& title);
  // Off-screen drawing at a size in pixels (at least 1 × 1).
  static std::unique_ptr<WindowRenderer> offscreen(int width, int height);
  ~WindowRenderer() override;
  WindowRenderer(const WindowRenderer&) = delete;
  WindowRenderer& operator=(const WindowRenderer&) = delete;

  // In a window: draws the frame and shows it. Off-screen nobody sees a frame, so nothing is
  // drawn until one is saved.
  void render(const Scene& scene) override;
  int screenWidth() const override;
  int screenHeight() const override;
  // Full screen at the desktop's size, or back to the window; nothing off-screen.
  void setFullScreen(bool fullScreen) override;

  bool saveFrame(const Scene& scene, const std::filesystem::path& file) override;
  bool hasWindow() const { return mWindow != nullptr; }

 private:
  WindowRenderer();
  // Takes the SDL renderer drawn with (null: nothing can be drawn, logged).
  void startDrawing(SDL_Renderer* renderer);
  void startOffscreen(int width, int height);

  SDL_Window* mWindow = nullptr;
  SDL_Surface* mSurface = nullptr;  // the off-screen picture
  SDL_Renderer* mRenderer = nullptr;
  std::unique_ptr<FontLibrary> mFonts;
  std::unique_ptr<TtfFontMetrics> mMetrics;
  std::unique_ptr<Painter> mPainter;
  const FontMetrics* mPreviousMetrics = nullptr;
  bool mVideoStarted = false;
};

}  // namespace tl::engine
