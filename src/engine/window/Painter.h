// Draws a scene onto an SDL renderer: the canvas scaled into the renderer's output keeping its
// proportions (black bars where they differ), then, in drawing order (roots in order, a parent
// before its children, children in sibling order), the running images and texts of active nodes,
// each clipped by the masks above it and by the canvas. Pictures are loaded once per file with
// SDL_image and kept. Texts are drawn glyph by glyph where the text layout (with the metrics in
// use, TextLayout.h) puts them, so what is drawn is what layout measured; an outlined text's
// glyphs are first drawn four times in the outline colour, moved diagonally by its distance.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/RectLayout.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLayout.h"

namespace tl::engine {

class FontLibrary;
class Node;
class Scene;
class Text;

class Painter {
 public:
  // Draws on `renderer` (not owned; it outlives the painter) with glyphs from `fonts`.
  Painter(SDL_Renderer* renderer, FontLibrary& fonts);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Clears the output and draws the scene; the caller presents or reads the result.
  void paint(const Scene& scene);

 private:
  // A texture and the part of it that holds one picture; no texture for an image without a
  // sprite, which is its plain colour.
  struct Picture {
    SDL_Texture* mTexture = nullptr;
    SDL_FRect mSource{};
    int mTextureWidth = 1;
    int mTextureHeight = 1;
  };
  struct Glyph {
    SDL_Texture* mTexture = nullptr;
    int mWidth = 0;
    int mHeight = 0;
  };

  void paintNode(const Node& node, const CanvasFrame& parentFrame, SDL_Rect clip);
  void drawImage(const Image& image, const CanvasFrame& frame);
  void drawSliced(const Picture& picture, const ImageBorder& border, Vector2 pixelsPerUnit,
                  const SDL_FRect& area);
  void drawRadial(const Image& image, const Picture& picture, const Rect& canvas);
  void drawText(const Text& text, const CanvasFrame& frame);
  // Draws the glyphs of laid-out lines moved by `shift` output pixels, each run in colorOf(its
  // colour).
  void drawGlyphs(const TextBlock& block, const CanvasFrame& frame, int pixelSize, Vector2 shift,
                  const std::function<Color(const Color&)>& colorOf);
  // Copies part of a texture into part of the output, inside the clip rectangle.
  void blit(SDL_Texture* texture, const SDL_FRect& source, const SDL_FRect& target);

  Picture picture(const Image& image);
  SDL_Texture* texture(const std::string& file);
  const Glyph& glyph(int pixelSize, char32_t codePoint);
  SDL_FRect toWindow(const Rect& canvasRect) const;

  SDL_Renderer* mRenderer;
  FontLibrary& mFonts;
  CanvasScaler mScaler{1920, 1080};
  SDL_Rect mClip{};                               // of the node being drawn, in output pixels
  std::map<std::string, SDL_Texture*> mTextures;  // null for a file that did not load
  std::unordered_map<uint64_t, Glyph> mGlyphs;    // by pixel size and code point
};

}  // namespace tl::engine
