/*
 * Finds images and atlases by resource path and reads only their metadata: the size from a PNG's
 * first 33 bytes, the rectangles from an atlas's JSON. ImageIndex asks its caches first and loads
 * on a miss. An atlas load gets its image through loadSprite and passes the size to
 * parseAtlasRects, which checks the rectangles against it. Failures are cached too, as empty
 * optionals, so a file that appears after a failed lookup is not noticed by the same ImageIndex.
 */
#include "engine/Images.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace tl::engine {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, IHDR length and type, its 13 bytes of data and its CRC.
constexpr size_t kPngHeaderSize = 8 + 8 + 13 + 4;

uint32_t bigEndian32(const char* p) {
  // Plain char may be signed, and a byte of 0x80 or more would then turn negative when widened.
  // The bytes 00 00 01 00 give 256.
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | uint32_t{b[3]};
}

}  // namespace

bool readPngSize(std::span<const char> bytes, PngSize& size, std::string& error) {
  // Tested before the full header length, so a short file of another kind is reported as no PNG,
  // while a PNG cut off at 20 bytes is reported as truncated.
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kPngSignature, 8) != 0) {
    error = "not a PNG file (bad signature)";
    return false;
  }
  if (bytes.size() < kPngHeaderSize) {
    error = fmt::format("truncated PNG header ({} of {} bytes)", bytes.size(), kPngHeaderSize);
    return false;
  }
  // The chunk's length is at offset 8, its type at 12, and its data starts at 16 with width and
  // then height. The length test above makes these reads stay inside the span.
  if (bigEndian32(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    error = "PNG does not start with an IHDR chunk";
    return false;
  }
  const uint32_t width = bigEndian32(bytes.data() + 16);
  const uint32_t height = bigEndian32(bytes.data() + 20);
  constexpr uint32_t kMax = 0x7fffffff;
  // The upper limit is also the largest 32-bit int, so the casts below keep the value.
  if (width == 0 || height == 0 || width > kMax || height > kMax) {
    error = fmt::format("PNG size {}x{} is invalid", width, height);
    return false;
  }
  size = {static_cast<int>(width), static_cast<int>(height)};
  return true;
}

// A linear search that returns the first match. The pointer leads into mSprites and holds only
// while that vector is unchanged.
const AtlasRect* SpriteAtlas::find(std::string_view name) const {
  for (const AtlasRect& r : mSprites)
    if (r.mName == name) return &r;
  return nullptr;
}

std::optional<std::vector<AtlasRect>> parseAtlasRects(std::string_view json,
                                                      std::string_view source, PngSize imageSize) {
  const std::string where = "Atlas " + std::string(source);
  // With exceptions turned off, a syntax error comes back as a discarded value instead of a throw.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded()) {
    log(LogLevel::Error, where + ": not valid JSON");
    return std::nullopt;
  }
  if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
    log(LogLevel::Error, where + ": expected an object with a \"sprites\" array");
    return std::nullopt;
  }
  std::vector<AtlasRect> out;
  std::set<std::string, std::less<>> names;
  const auto& list = doc["sprites"];
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& e = list[i];
    const std::string entry = fmt::format("{}: sprite {}", where, i);
    // Reads e as an object, so the condition below must test is_object first. The value is fetched
    // as 64 bits so that 3000000000 is seen as too large instead of wrapping. A number written 1.0
    // is a float in this library and is refused.
    auto intField = [&](const char* key, int& value) {
      if (!e.contains(key) || !e[key].is_number_integer()) return false;
      const auto v = e[key].get<int64_t>();
      if (v < 0 || v > INT32_MAX) return false;
      value = static_cast<int>(v);
      return true;
    };
    AtlasRect r;
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !intField("x", r.mX) ||
        !intField("y", r.mY) || !intField("width", r.mWidth) || !intField("height", r.mHeight)) {
      log(LogLevel::Error, entry +
                               ": needs a text \"name\" and whole numbers \"x\", \"y\", "
                               "\"width\", \"height\" of 0 or more");
      continue;
    }
    r.mName = e["name"].get<std::string>();
    if (e.contains("border")) {
      const auto& b = e["border"];
      bool fits = b.is_array() && b.size() == 4;
      for (size_t k = 0; fits && k < 4; ++k) {
        // Even k are left and right, limited by the width; odd k are bottom and top, limited by
        // the height. The first value that fails ends the loop.
        fits = b[k].is_number_integer() && b[k].get<int64_t>() >= 0 &&
               b[k].get<int64_t>() <= (k % 2 == 0 ? r.mWidth : r.mHeight);
        if (fits) r.mBorder[k] = static_cast<int>(b[k].get<int64_t>());
      }
      // Edges that fit one by one can still overlap: left 120 and right 100 each fit a width of
      // 200, but their sum of 220 does not.
      if (!fits || r.mBorder[0] + r.mBorder[2] > r.mWidth ||
          r.mBorder[1] + r.mBorder[3] > r.mHeight) {
        log(LogLevel::Error, entry + " (\"" + r.mName +
                                 "\"): \"border\" must be [left, bottom, right, top], whole "
                                 "numbers of 0 or more that fit the sprite");
        continue;
      }
    }
    // Summed as int64_t because position and size can each be close to INT32_MAX. Touching the
    // edge is allowed: x 1800 with width 200 fits an image 2000 wide.
    if (int64_t{r.mX} + r.mWidth > imageSize.mWidth ||
        int64_t{r.mY} + r.mHeight > imageSize.mHeight) {
      log(LogLevel::Error, fmt::format("{} (\"{}\") lies outside the {}x{} image", entry, r.mName,
                                       imageSize.mWidth, imageSize.mHeight));
      continue;
    }
    // The last check, so a rejected entry does not claim its name and a later good entry can still
    // use it.
    if (!names.insert(r.mName).second) {
      log(LogLevel::Error, entry + ": the name \"" + r.mName + "\" is taken; the first stays");
      continue;
    }
    out.push_back(std::move(r));
  }
  // May be an empty list, when the array is empty or no entry passed; that still counts as a
  // parsed atlas, unlike nullopt.
  return out;
}

const Sprite* ImageIndex::sprite(std::string_view path) {
  auto it = mSprites.find(path);
  // Stored even when loading failed, which is what keeps the error from being logged on each call.
  // A std::map does not move its elements, so pointers handed out earlier stay valid as more paths
  // are added.
  if (it == mSprites.end()) it = mSprites.emplace(std::string(path), loadSprite(path)).first;
  return it->second ? &*it->second : nullptr;
}

const SpriteAtlas* ImageIndex::atlas(std::string_view path) {
  auto it = mAtlases.find(path);
  if (it == mAtlases.end()) it = mAtlases.emplace(std::string(path), loadAtlas(path)).first;
  return it->second ? &*it->second : nullptr;
}

std::optional<Sprite> ImageIndex::loadSprite(std::string_view path) const {
  const auto file = mStore.locate(path, {".png"});
  if (!file) return std::nullopt;
  PngSize size;
  std::string error;
  // Reads no more than the header, so the cost does not grow with the image.
  const auto head = readFileHead(*file, kPngHeaderSize);
  if (!head || !readPngSize(*head, size, error)) {
    log(LogLevel::Error, "Image " + file->string() + ": " + (head ? error : "cannot be read"));
    return std::nullopt;
  }
  return Sprite{std::string(path), *file, size.mWidth, size.mHeight};
}

std::optional<SpriteAtlas> ImageIndex::loadAtlas(std::string_view path) const {
  // The sprite list is looked for first, so a path that has only an image gives null before that
  // image is opened.
  const auto rectsFile = mStore.locate(path, {".json"});
  if (!rectsFile) return std::nullopt;
  // Goes past the cache that sprite() uses, so an image asked for both ways is read twice.
  // loadSprite has already logged an unreadable image, so nothing is added here.
  const std::optional<Sprite> image = loadSprite(path);
  if (!image) return std::nullopt;
  const auto text = readFileBytes(*rectsFile);
  if (!text) {
    log(LogLevel::Error, "Atlas " + rectsFile->string() + ": cannot be read");
    return std::nullopt;
  }
  // The view points into text, which must live until the call returns; the rectangles hold their
  // own copies of the names.
  auto rects = parseAtlasRects(std::string_view(text->data(), text->size()), rectsFile->string(),
                               {image->mWidth, image->mHeight});
  if (!rects) return std::nullopt;
  return SpriteAtlas{std::string(path), image->mFile, image->mWidth, image->mHeight,
                     std::move(*rects)};
}

}  // namespace tl::engine
