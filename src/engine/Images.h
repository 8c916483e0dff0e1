// Sprites and sprite atlases by resource path, indexed without decoding pixels (the renderer
// decodes them). A sprite "Textures/Goods/Sword" is the image Textures/Goods/Sword.png. An atlas
// "Atlas/MainUI/MainUI" is the image Atlas/MainUI/MainUI.png with Atlas/MainUI/MainUI.json beside
// it naming its sprites:
//   {"sprites": [{"name": "StartBtn", "x": 0, "y": 0, "width": 200, "height": 80}, ...]}
// Rectangles are in pixels from the image's top-left corner and must lie inside the image. A
// sprite drawn as nine slices may carry "border": [left, bottom, right, top], the pixels of its
// edges that do not stretch; they must fit the sprite.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tl::engine {

class ResourceStore;

struct PngSize {
  int mWidth = 0;
  int mHeight = 0;
};

// Reads the image size from a PNG's header (signature and IHDR chunk). False, with the reason in
// error, when the bytes are not a PNG header or are cut short.
bool readPngSize(std::span<const char> bytes, PngSize& size, std::string& error);

struct Sprite {
  std::string mPath;  // the resource path
  std::filesystem::path mFile;
  int mWidth = 0;
  int mHeight = 0;
};

struct AtlasRect {
  std::string mName;
  int mX = 0;
  int mY = 0;
  int mWidth = 0;
  int mHeight = 0;
  std::array<int, 4> mBorder{};  // left, bottom, right, top
};

struct SpriteAtlas {
  std::string mPath;  // the resource path
  std::filesystem::path mImageFile;
  int mWidth = 0;
  int mHeight = 0;
  std::vector<AtlasRect> mSprites;  // in file order

  // The sprite of that name, or null.
  const AtlasRect* find(std::string_view name) const;
};

// Parses an atlas's sprite list. A malformed file gives nothing; a bad entry (missing or mistyped
// field, rectangle outside the image, border that does not fit, repeated name) is left out. Both
// are logged with the file
// (`source`) and the entry.
std::optional<std::vector<AtlasRect>> parseAtlasRects(std::string_view json,
                                                      std::string_view source, PngSize imageSize);

class ImageIndex {
 public:
  explicit ImageIndex(const ResourceStore& store) : mStore(store) {}

  // Null when there is no such image (no message) or it is not a readable PNG (logged once).
  const Sprite* sprite(std::string_view path);
  // Null when the image or its sprite list is missing (no message) or either is malformed
  // (logged once).
  const SpriteAtlas* atlas(std::string_view path);

 private:
  std::optional<Sprite> loadSprite(std::string_view path) const;
  std::optional<SpriteAtlas> loadAtlas(std::string_view path) const;

  const ResourceStore& mStore;
  std::map<std::string, std::optional<Sprite>, std::less<>> mSprites;
  std::map<std::string, std::optional<SpriteAtlas>, std::less<>> mAtlases;
};

}  // namespace tl::engine
