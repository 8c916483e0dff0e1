/*
 * Resolves an image's sprite reference and derives from it the rectangle to draw in, the border
 * and the layout sizes. The sprite is looked up again at each call rather than kept, so these
 * results follow the current reference. Setters whose value enters the layout sizes mark the
 * layout for a rebuild, and only when the value really changes.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Images.h"
#include "engine/ui/EnumField.h"

namespace tl::engine {

void readField(const nlohmann::json& value, ImageType& out, const FieldContext&) {
  static constexpr std::array<std::string_view, 3> kNames = {"Simple", "Sliced", "Filled"};
  readEnumByName(value, out, kNames);
}

void readField(const nlohmann::json& value, FillMethod& out, const FieldContext&) {
  static constexpr std::array<std::string_view, 3> kNames = {"Horizontal", "Vertical", "Radial360"};
  readEnumByName(value, out, kNames);
}

void readField(const nlohmann::json& value, ImageBorder& out, const FieldContext&) {
  const auto n = detail::numbers(value, 4, 4, "[left, bottom, right, top]");
  // Written as a negated comparison so that NaN is refused too.
  if (std::any_of(n.begin(), n.end(), [](float v) { return !(v >= 0); }))
    throw FieldError("border sizes must be 0 or more");
  out = {n[0], n[1], n[2], n[3]};
}

// A reference is either a sprite's own name or "atlas|sprite", split at the first bar, so further
// bars belong to the sprite's name. A sprite outside an atlas has no border and starts at (0, 0)
// of its file. An unknown atlas or sprite gives nullopt.
std::optional<SpriteInfo> findSprite(ImageIndex& images, std::string_view reference) {
  const size_t bar = reference.find('|');
  if (bar == std::string_view::npos) {
    const Sprite* s = images.sprite(reference);
    if (!s) return std::nullopt;
    return SpriteInfo{
        {static_cast<float>(s->mWidth), static_cast<float>(s->mHeight)}, {}, s->mFile, {}};
  }
  const SpriteAtlas* atlas = images.atlas(reference.substr(0, bar));
  const AtlasRect* r = atlas ? atlas->find(reference.substr(bar + 1)) : nullptr;
  if (!r) return std::nullopt;
  const auto& b = r->mBorder;
  return SpriteInfo{{static_cast<float>(r->mWidth), static_cast<float>(r->mHeight)},
                    {static_cast<float>(b[0]), static_cast<float>(b[1]), static_cast<float>(b[2]),
                     static_cast<float>(b[3])},
                    atlas->mImageFile,
                    {static_cast<float>(r->mX), static_cast<float>(r->mY)}};
}

void Image::setSprite(std::string reference) {
  if (reference == mSprite) return;
  mSprite = std::move(reference);
  markLayoutForRebuild(node());
}

// The type matters to the layout because only a sliced image has a minimum size from its border.
void Image::setType(ImageType type) {
  if (type == mType) return;
  mType = type;
  markLayoutForRebuild(node());
}

void Image::setBorder(const ImageBorder& border) {
  if (border == mBorder) return;
  mBorder = border;
  markLayoutForRebuild(node());
}

// The image's own border goes before the one the atlas gives its sprite; with neither, all sides
// are 0.
ImageBorder Image::border() const {
  if (mBorder.any()) return mBorder;
  const auto info = spriteInfo();
  return info ? info->mBorder : ImageBorder{};
}

// NaN is handled first because clamp would pass it through. The amount does not enter the layout
// sizes, so no rebuild is needed.
void Image::setFillAmount(float amount) {
  mFillAmount = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
}

std::optional<SpriteInfo> Image::spriteInfo() const {
  if (mSprite.empty()) return std::nullopt;
  return findSprite(engine().images(), mSprite);
}

Rect Image::drawRect() const {
  const Rect area = node().screenRect();
  // A sliced image fills the whole rectangle even when it is set to preserve its aspect.
  if (!mPreserveAspect || mType == ImageType::Sliced) return area;
  const auto info = spriteInfo();
  // Without a sprite, or with an empty size on either side, there is no ratio to keep, and a zero
  // sprite size would be divided by below.
  if (!info || info->mSize.x <= 0 || info->mSize.y <= 0 || area.width <= 0 || area.height <= 0)
    return area;
  // A 200 × 100 sprite in a 300 × 300 area gets min(1.5, 3) = 1.5 and is drawn 300 × 150, centred
  // with 75 free above and below.
  const float scale = std::min(area.width / info->mSize.x, area.height / info->mSize.y);
  const Vector2 size{info->mSize.x * scale, info->mSize.y * scale};
  const Vector2 c = area.center();
  return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

LayoutSizes Image::layoutSizes(int axis) const {
  const auto info = spriteInfo();
  if (!info) return {0, 0, -1};
  float min = 0;
  if (mType == ImageType::Sliced) {
    const ImageBorder b = border();
    // The minimum is the room the two opposite borders take: 10 on the left and 15 on the right
    // give a minimum width of 25. Other types can shrink to 0.
    min = axis == 0 ? b.mLeft + b.mRight : b.mBottom + b.mTop;
  }
  return {min, axis == 0 ? info->mSize.x : info->mSize.y, -1};
}

void Image::registerClass(ComponentRegistry& registry) {
  auto c = registry.add<Image>("Image");
  addGraphicFields(c);
  c.field("sprite", &Image::mSprite)
      .field("type", &Image::mType)
      .field("border", &Image::mBorder)
      .field("fillMethod", &Image::mFillMethod)
      .field("fillOrigin", &Image::mFillOrigin)
      .field("fillAmount",
             [](Image& image, const nlohmann::json& v, const FieldContext& context) {
               // Read into a local and passed through the setter, so that a template's value is
               // clamped as well: 1.5 becomes 1.
               float amount = 1;
               readField(v, amount, context);
               image.setFillAmount(amount);
             })
      .field("fillClockwise", &Image::mFillClockwise)
      .field("preserveAspect", &Image::mPreserveAspect);
}

}  // namespace tl::engine
