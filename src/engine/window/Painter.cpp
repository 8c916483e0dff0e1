/*
 * Walks the scene tree and turns images and texts into SDL renderer calls. paint() sets the canvas
 * scaler for the current output size, then paintNode() goes down from each root, passing its frame
 * and clip on to the children. Images get their texture from picture() and end in drawRadial(),
 * drawSliced(), blit() or a plain fill; texts go through drawGlyphs(), which takes a texture per
 * character from glyph(). The drawing methods share mScaler and mClip, so they work only within a
 * paint() call. Textures stay in two caches owned by the painter and belong to the renderer, which
 * must still exist when the painter is destroyed.
 */
#include "engine/window/Painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Pointer.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "engine/window/Fonts.h"

namespace tl::engine {

namespace {

// Glyphs of a few sizes are kept; a window resized many times starts the cache afresh.
constexpr size_t kMaxGlyphs = 8192;
constexpr float kPi = std::numbers::pi_v<float>;

Uint8 channel(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

SDL_Color sdlColor(const Color& c) {
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

int rounded(float value) {
  return static_cast<int>(std::lround(value));
}

SDL_FRect sdlRect(const Rect& r) {
  return {r.x, r.y, r.width, r.height};
}

// The pixels a rectangle of the output covers: its edges rounded, so rectangles that meet share
// their edge and neither gap nor overlap.
SDL_Rect pixelRect(const SDL_FRect& r) {
  const int x0 = rounded(r.x);
  const int y0 = rounded(r.y);
  // The size is the difference of rounded edges, not a rounded size: x 10.4 with width 5.2 covers
  // 10 to 16, and a neighbour starting at 15.6 begins at 16 as well.
  return {x0, y0, rounded(r.x + r.w) - x0, rounded(r.y + r.h) - y0};
}

// Null passes through, so a loading call can be wrapped directly and its result tested afterwards.
SDL_Texture* blendable(SDL_Texture* texture) {
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  return texture;
}

// Cuts a horizontal or vertical fill down to its part; `rect` is in window or texture
// coordinates (y down), so a vertical fill from the bottom (origin 0) keeps the far end.
void cutFill(const Image& image, SDL_FRect& rect) {
  const bool horizontal = image.fillMethod() == FillMethod::Horizontal;
  const bool fromFarEnd = horizontal ? image.fillOrigin() == 1 : image.fillOrigin() != 1;
  float& length = horizontal ? rect.w : rect.h;
  float& start = horizontal ? rect.x : rect.y;
  // Height 100 at y 20 with amount 0.25 and vertical origin 0 cuts 75, which leaves height 25
  // starting at y 95.
  const float cut = length * (1 - image.fillAmount());
  length -= cut;
  if (fromFarEnd) start += cut;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, FontLibrary& fonts) : mRenderer(renderer), mFonts(fonts) {}

// Both caches can hold null textures, kept for files and glyphs that could not be made.
Painter::~Painter() {
  for (auto& [file, texture] : mTextures)
    if (texture) SDL_DestroyTexture(texture);
  for (auto& [key, glyph] : mGlyphs)
    if (glyph.mTexture) SDL_DestroyTexture(glyph.mTexture);
}

void Painter::paint(const Scene& scene) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(mRenderer, &width, &height);
  // Made anew for each frame, so a resized output takes effect at once, in positions as well as in
  // glyph sizes.
  mScaler = CanvasScaler(width, height);
  SDL_RenderSetClipRect(mRenderer, nullptr);
  SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
  SDL_RenderClear(mRenderer);
  // The outermost clip is the canvas itself, which keeps nodes that reach past it out of the black
  // bars.
  const SDL_Rect canvas = pixelRect(sdlRect(mScaler.canvasArea()));
  for (size_t i = 0; i < scene.rootCount(); ++i) paintNode(*scene.root(i), canvasFrame(), canvas);
  SDL_RenderSetClipRect(mRenderer, nullptr);
}

// The clip is passed by value: a mask narrows it for this node's subtree only, and siblings still
// get the parent's clip.
void Painter::paintNode(const Node& node, const CanvasFrame& parentFrame, SDL_Rect clip) {
  // Returning here skips the children too, so an inactive node hides its whole subtree.
  if (!node.activeSelf()) return;
  const CanvasFrame frame = childFrame(parentFrame, node.layout(), node.localScale());
  // Set again for each node, because nodes painted before it left their own clip behind. blit()
  // reads mClip, while plain fills and triangles rely on the renderer's clip, so the two must
  // agree.
  mClip = clip;
  SDL_RenderSetClipRect(mRenderer, &mClip);
  for (size_t i = 0; i < node.componentCount(); ++i) {
    const Component* c = node.component(i);
    if (!c->isActiveAndEnabled()) continue;
    if (const auto* image = dynamic_cast<const Image*>(c))
      drawImage(*image, frame);
    else if (const auto* text = dynamic_cast<const Text*>(c))
      drawText(*text, frame);
  }
  // The mask is applied after the node's own components are drawn, so it cuts the children but not
  // the node's own picture.
  if (clipsChildren(node)) {
    const SDL_Rect mask = pixelRect(toWindow(frame.canvasRect()));
    if (!SDL_IntersectRect(&clip, &mask, &clip)) return;  // nothing below can show
  }
  for (size_t i = 0; i < node.childCount(); ++i) paintNode(*node.child(i), frame, clip);
}

// --- Images

void Painter::drawImage(const Image& image, const CanvasFrame& frame) {
  const Color color = image.shownColor();
  if (color.a <= 0) return;
  const Picture pic = picture(image);
  const Rect canvas = image.drawRect();
  // A radial fill is drawn as triangles, which blit() cannot do, so it leaves before the rectangle
  // path and works in canvas coordinates.
  if (image.type() == ImageType::Filled && image.fillMethod() == FillMethod::Radial360) {
    drawRadial(image, pic, canvas);
    return;
  }
  SDL_FRect area = toWindow(canvas);
  SDL_FRect source = pic.mSource;
  // Target and source lose the same share, so a partial fill uncovers the picture instead of
  // squeezing it.
  if (image.type() == ImageType::Filled) {
    cutFill(image, area);
    cutFill(image, source);
  }
  const SDL_Color c = sdlColor(color);
  if (!pic.mTexture) {
    SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a);
    const SDL_Rect pixels = pixelRect(area);
    SDL_RenderFillRect(mRenderer, &pixels);
    return;
  }
  // The texture is shared by all images of the same file and keeps its last tint, so colour and
  // alpha are set before each draw.
  SDL_SetTextureColorMod(pic.mTexture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(pic.mTexture, c.a);
  // Border sizes need positive factors, so a mirrored node (negative scale) uses the absolute
  // value.
  if (image.type() == ImageType::Sliced)
    drawSliced(
        pic, image.border(),
        {std::abs(frame.mScale.x) * mScaler.scale(), std::abs(frame.mScale.y) * mScaler.scale()},
        area);
  else
    blit(pic.mTexture, source, area);
}

// The corners keep their size (shrunk alike when the area is smaller than both borders), the
// edges stretch along themselves and the centre both ways.
void Painter::drawSliced(const Picture& pic, const ImageBorder& border, Vector2 pixelsPerUnit,
                         const SDL_FRect& area) {
  const SDL_FRect& src = pic.mSource;
  // Shrinks two borders by one factor when they do not fit: 30 and 10 in a total of 20 become 15
  // and 5. Borders that fit stay as they are.
  const auto fit = [](float first, float second, float total) {
    const float sum = first + second;
    const float shrink = sum > total && sum > 0 ? total / sum : 1;
    return std::array<float, 2>{first * shrink, second * shrink};
  };
  // Borders are first limited to the sprite, in source pixels, then scaled to output pixels and
  // limited again to the target. A 12-pixel border at 1.5 pixels per unit is drawn 18 pixels wide.
  const auto [left, right] = fit(border.mLeft, border.mRight, src.w);
  const auto [top, bottom] = fit(border.mTop, border.mBottom, src.h);
  const auto [dLeft, dRight] = fit(left * pixelsPerUnit.x, right * pixelsPerUnit.x, area.w);
  const auto [dTop, dBottom] = fit(top * pixelsPerUnit.y, bottom * pixelsPerUnit.y, area.h);
  // Four cut positions on each axis bound three columns and three rows. A border of zero gives a
  // cell with no source width or height, which blit() skips.
  const std::array<float, 4> sx = {src.x, src.x + left, src.x + src.w - right, src.x + src.w};
  const std::array<float, 4> sy = {src.y, src.y + top, src.y + src.h - bottom, src.y + src.h};
  const std::array<float, 4> dx = {area.x, area.x + dLeft, area.x + area.w - dRight,
                                   area.x + area.w};
  const std::array<float, 4> dy = {area.y, area.y + dTop, area.y + area.h - dBottom,
                                   area.y + area.h};
  for (size_t row = 0; row < 3; ++row)
    for (size_t col = 0; col < 3; ++col)
      blit(pic.mTexture, {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]},
           {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]});
}

// A sweep round the centre: a fan of triangles from the centre through the rectangle's edge
// where the sweep starts, the corners it passes and the edge where it ends.
void Painter::drawRadial(const Image& image, const Picture& pic, const Rect& canvas) {
  // The sweep is in radians: an amount of 0.25 gives a quarter turn. Empty rectangles leave here
  // too, because the texture coordinates below divide by the width and height.
  const float sweep = image.fillAmount() * 2 * kPi;
  if (sweep <= 0 || canvas.width <= 0 || canvas.height <= 0) return;
  const Vector2 centre = canvas.center();
  const float halfWidth = canvas.width / 2;
  const float halfHeight = canvas.height / 2;
  // Canvas angles (y up) of the origins: 0 bottom, 1 right, 2 top, 3 left.
  constexpr std::array<float, 4> kStarts = {-kPi / 2, 0, kPi / 2, kPi};
  const float start = kStarts[static_cast<size_t>(std::clamp(image.fillOrigin(), 0, 3))];
  // Angles grow counter-clockwise with y up, so a clockwise fill runs towards smaller angles.
  const float direction = image.fillClockwise() ? -1.0f : 1.0f;
  const auto edgePoint = [&](float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    const float reach = std::min(std::abs(dx) > 1e-6f ? halfWidth / std::abs(dx) : 1e30f,
                                 std::abs(dy) > 1e-6f ? halfHeight / std::abs(dy) : 1e30f);
    return Vector2{centre.x + dx * reach, centre.y + dy * reach};
  };
  // The corners the sweep passes, by how far along it they lie.
  std::vector<std::pair<float, Vector2>> corners;
  for (const float sx : {-1.0f, 1.0f})
    for (const float sy : {-1.0f, 1.0f}) {
      const float angle = std::atan2(sy * halfHeight, sx * halfWidth);
      // Turns the corner's angle into its distance along the sweep, between 0 and a full turn;
      // fmod keeps the sign, hence the correction below. In a square filled clockwise from the
      // top, the top right corner lies at an eighth of a turn, so it joins the rim once the amount
      // exceeds 0.125.
      float along = std::fmod(direction * (angle - start), 2 * kPi);
      if (along < 0) along += 2 * kPi;
      if (along < sweep)
        corners.push_back({along, {centre.x + sx * halfWidth, centre.y + sy * halfHeight}});
    }
  // The loop above finds corners in a fixed order; unless sorted along the sweep, the triangles
  // would fold over each other.
  std::sort(corners.begin(), corners.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Vector2> rim = {edgePoint(start)};
  for (const auto& [along, corner] : corners) rim.push_back(corner);
  rim.push_back(edgePoint(start + direction * sweep));

  const SDL_Color color = sdlColor(image.shownColor());
  const auto vertex = [&](Vector2 p) {
    const Vector2 w = mScaler.toWindow(p);
    const float u = (p.x - canvas.x) / canvas.width;
    // Canvas y points up and texture rows run down, so v is flipped.
    const float v = 1 - (p.y - canvas.y) / canvas.height;
    const SDL_FRect& s = pic.mSource;
    return SDL_Vertex{{w.x, w.y},
                      color,
                      {(s.x + u * s.w) / static_cast<float>(pic.mTextureWidth),
                       (s.y + v * s.h) / static_cast<float>(pic.mTextureHeight)}};
  };
  std::vector<SDL_Vertex> vertices;
  // Each pair of neighbouring rim points makes one triangle with the centre. A quarter sweep from
  // the top of a square has three rim points (start, corner, end), hence two triangles and six
  // vertices.
  for (size_t i = 0; i + 1 < rim.size(); ++i)
    for (const Vector2 p : {centre, rim[i], rim[i + 1]}) vertices.push_back(vertex(p));
  if (pic.mTexture) {
    SDL_SetTextureColorMod(pic.mTexture, 255, 255, 255);  // the vertices carry the colour
    SDL_SetTextureAlphaMod(pic.mTexture, 255);
  }
  SDL_RenderGeometry(mRenderer, pic.mTexture, vertices.data(), static_cast<int>(vertices.size()),
                     nullptr, 0);
}

// --- Texts

void Painter::drawText(const Text& text, const CanvasFrame& frame) {
  const float pixelsPerUnit = std::abs(frame.mScale.y) * mScaler.scale();
  // Glyphs are made at their final output size rather than stretched: font size 24 at 2/3 of a
  // pixel per unit gives 16. Sizes that round to zero are not drawn.
  const int pixelSize = rounded(static_cast<float>(text.fontSize()) * pixelsPerUnit);
  if (pixelSize < 1 || text.shownColor().a <= 0) return;
  const TextBlock block = text.lines();
  if (text.outline()) {
    const Color outline = text.outlineColor() * text.tint();
    const float d = text.outlineDistance() * pixelsPerUnit;
    for (const Vector2 shift : {Vector2{d, d}, Vector2{d, -d}, Vector2{-d, d}, Vector2{-d, -d}})
      drawGlyphs(block, frame, pixelSize, shift, [&](const Color& run) {
        return Color{outline.r, outline.g, outline.b, outline.a * run.a};
      });
  }
  drawGlyphs(block, frame, pixelSize, {}, [&](const Color& run) { return run * text.tint(); });
}

void Painter::drawGlyphs(const TextBlock& block, const CanvasFrame& frame, int pixelSize,
                         Vector2 shift, const std::function<Color(const Color&)>& colorOf) {
  const Rect& local = frame.mLocalRect;
  for (const TextLine& line : block.mLines) {
    // Line offsets are measured down from the top of the node's rectangle, while local y points
    // up.
    const float top = local.y + local.height - line.mOffset.y;
    size_t index = 0;  // of the character in the line
    for (const TextRun& run : line.mRuns) {
      const SDL_Color color = sdlColor(colorOf(run.mColor));
      // decodeUtf8() moves pos on, and the loop header counts the character, so skipped spaces
      // still use up their entry in mCharX. The index runs on across the runs of a line, as the
      // positions belong to the line.
      for (size_t pos = 0; pos < run.mText.size(); ++index) {
        const char32_t cp = decodeUtf8(run.mText, pos).value_or(U'\uFFFD');
        // Mixing a temporary with the returned reference makes this a copy, so it does not depend
        // on the cache entry staying in place. Spaces and fully transparent runs need no lookup.
        const Glyph& g = cp == ' ' || color.a == 0 ? Glyph{} : glyph(pixelSize, cp);
        if (!g.mTexture) continue;
        const float x = local.x + line.mOffset.x + line.mCharX[index];
        const Vector2 at = mScaler.toWindow(
            Vector2{frame.mOrigin.x + frame.mScale.x * x, frame.mOrigin.y + frame.mScale.y * top});
        SDL_SetTextureColorMod(g.mTexture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(g.mTexture, color.a);
        const auto w = static_cast<float>(g.mWidth);
        const auto h = static_cast<float>(g.mHeight);
        // The shift is added after mapping to the window, as it is already in output pixels.
        blit(g.mTexture, {0, 0, w, h}, {at.x + shift.x, at.y + shift.y, w, h});
      }
    }
  }
}

// The target's edges go to whole pixels, so pieces drawn side by side (the slices of a panel)
// leave no seam. SDL's own clipping of a stretched copy narrows the source in whole pixels and can
// leave none (a one-pixel picture stretched past a mask would vanish), so the part inside the clip
// is worked out here, keeping at least one source pixel.
void Painter::blit(SDL_Texture* texture, const SDL_FRect& source, const SDL_FRect& target) {
  const SDL_Rect whole = pixelRect(target);
  SDL_Rect visible;
  // An empty target has no intersection, so the lengths that span() divides by are above zero.
  if (source.w <= 0 || source.h <= 0 || !SDL_IntersectRect(&whole, &mClip, &visible)) return;
  // The source pixels [begin, end) under target pixels [from, to) of `length`, at least one.
  const auto span = [](int from, int to, int length, float origin, float size) {
    const float scale = size / static_cast<float>(length);
    const int low = rounded(origin);
    const int high = std::max(rounded(origin + size), low + 1);
    // Stopping at high - 1 leaves room for one pixel. For a one-pixel source stretched over 100
    // pixels with 60 to 100 visible, begin rounds to 1 but is held at 0 and end is 1, so that
    // pixel is still copied.
    const int begin = std::clamp(rounded(origin + static_cast<float>(from) * scale), low, high - 1);
    const int end = std::clamp(rounded(origin + static_cast<float>(to) * scale), begin + 1, high);
    return std::array<int, 2>{begin, end};
  };
  const auto [sx0, sx1] =
      span(visible.x - whole.x, visible.x + visible.w - whole.x, whole.w, source.x, source.w);
  const auto [sy0, sy1] =
      span(visible.y - whole.y, visible.y + visible.h - whole.y, whole.h, source.y, source.h);
  const SDL_Rect s{sx0, sy0, sx1 - sx0, sy1 - sy0};
  SDL_RenderCopy(mRenderer, texture, &s, &visible);
}

// --- Resources

Painter::Picture Painter::picture(const Image& image) {
  const auto info = image.spriteInfo();
  SDL_Texture* t = info ? texture(info->mFile.string()) : nullptr;
  if (!t) return {};
  Picture pic{t, {info->mOffset.x, info->mOffset.y, info->mSize.x, info->mSize.y}};
  // The size of the whole texture, not of the sprite's part; drawRadial() divides by it to get
  // texture coordinates from 0 to 1.
  SDL_QueryTexture(t, nullptr, nullptr, &pic.mTextureWidth, &pic.mTextureHeight);
  return pic;
}

SDL_Texture* Painter::texture(const std::string& file) {
  if (auto it = mTextures.find(file); it != mTextures.end()) return it->second;
  SDL_Texture* texture = blendable(IMG_LoadTexture(mRenderer, file.c_str()));
  if (!texture) log(LogLevel::Error, "Painter: cannot load " + file + ": " + IMG_GetError());
  // A failed load is stored as null, so the file is neither tried again nor logged in each frame.
  return mTextures[file] = texture;
}

// The key holds the pixel size in its upper 32 bits and the code point in the lower: size 16 and
// 'A' give 0x1000000041. The returned reference lasts only until a later call empties the cache.
const Painter::Glyph& Painter::glyph(int pixelSize, char32_t codePoint) {
  const uint64_t key = uint64_t(pixelSize) << 32 | codePoint;
  if (auto it = mGlyphs.find(key); it != mGlyphs.end()) return it->second;
  if (mGlyphs.size() >= kMaxGlyphs) {
    for (auto& [k, g] : mGlyphs)
      if (g.mTexture) SDL_DestroyTexture(g.mTexture);
    mGlyphs.clear();
  }
  Glyph g;
  if (TTF_Font* font = mFonts.font(pixelSize)) {
    // Rendered in white so that the colour modulation can give any tint; one texture then serves
    // all colours, and colour stays out of the key.
    if (SDL_Surface* s = TTF_RenderGlyph32_Blended(font, codePoint, {255, 255, 255, 255})) {
      g = {blendable(SDL_CreateTextureFromSurface(mRenderer, s)), s->w, s->h};
      SDL_FreeSurface(s);
    }
  }
  // A glyph that could not be made is stored without a texture, so later calls return it at once
  // and drawGlyphs() skips it.
  return mGlyphs[key] = g;
}

SDL_FRect Painter::toWindow(const Rect& canvasRect) const {
  return sdlRect(mScaler.toWindow(canvasRect));
}

}  // namespace tl::engine
