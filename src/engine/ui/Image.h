// A picture on its node's rectangle, named by a sprite reference: "dir/name" for a single sprite,
// or "dir/atlas|name" for a sprite of an atlas (Images.h). The renderer draws the sprite tinted by
// shownColor() (Graphic.h); whether it shows is the component's enabled flag. By default the
// pointer stops at an image.
//
// How it fills the rectangle (its type):
//   - Simple: stretched over it, or with preserveAspect the largest centred rectangle of the
//     sprite's proportions (drawRect).
//   - Sliced: nine slices; the borders (border(): the image's own when any is set, else the
//     atlas sprite's) keep their size, the edges stretch along, the centre both ways.
//   - Filled: only the part fillAmount (0-1) of the picture, cut horizontally (fillOrigin 0 from
//     the left, 1 from the right), vertically (0 from the bottom, 1 from the top) or as a sweep
//     round the centre (Radial360: 0 from the bottom, 1 right, 2 top, 3 left; clockwise unless
//     fillClockwise is off).
// As a layout source (Layout.h) it prefers the sprite's size; a sliced one needs at least its
// borders.
// Serialized fields: "sprite", "type" ("Simple", "Sliced", "Filled"), "border" ([left, bottom,
// right, top]), "fillMethod" ("Horizontal", "Vertical", "Radial360"), "fillOrigin", "fillAmount",
// "fillClockwise", "preserveAspect", "color", "raycastTarget".
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/RectLayout.h"
#include "engine/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace tl::engine {

class ComponentRegistry;
class ImageIndex;
struct FieldContext;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
void readField(const nlohmann::json& value, ImageType& out, const FieldContext& context);
void readField(const nlohmann::json& value, FillMethod& out, const FieldContext& context);

// Nine-slice borders in pixels (canvas units).
struct ImageBorder {
  float mLeft = 0;
  float mBottom = 0;
  float mRight = 0;
  float mTop = 0;
  bool any() const { return mLeft > 0 || mBottom > 0 || mRight > 0 || mTop > 0; }
  friend bool operator==(const ImageBorder&, const ImageBorder&) = default;
};
// The serialized form [left, bottom, right, top].
void readField(const nlohmann::json& value, ImageBorder& out, const FieldContext& context);

// What a sprite reference names: its size in pixels, its atlas border, and where its pixels are
// (the image file and the sprite's top-left corner in it, pixels from the image's top-left).
struct SpriteInfo {
  Vector2 mSize;
  ImageBorder mBorder;
  std::filesystem::path mFile;
  Vector2 mOffset;
};
// Nothing when the reference names no sprite that the index has.
std::optional<SpriteInfo> findSprite(ImageIndex& images, std::string_view reference);

class Image : public Graphic, public LayoutSource {
 public:
  Image() : Graphic(true) {}

  const std::string& sprite() const { return mSprite; }
  void setSprite(std::string reference);
  ImageType type() const { return mType; }
  void setType(ImageType type);
  // The image's own border; border() is the one drawn.
  const ImageBorder& ownBorder() const { return mBorder; }
  void setBorder(const ImageBorder& border);
  ImageBorder border() const;
  FillMethod fillMethod() const { return mFillMethod; }
  void setFillMethod(FillMethod method) { mFillMethod = method; }
  int fillOrigin() const { return mFillOrigin; }
  void setFillOrigin(int origin) { mFillOrigin = origin; }
  float fillAmount() const { return mFillAmount; }
  void setFillAmount(float amount);
  bool fillClockwise() const { return mFillClockwise; }
  void setFillClockwise(bool clockwise) { mFillClockwise = clockwise; }
  bool preserveAspect() const { return mPreserveAspect; }
  void setPreserveAspect(bool preserve) { mPreserveAspect = preserve; }

  // The sprite as the engine's image index knows it, or nothing.
  std::optional<SpriteInfo> spriteInfo() const;
  // Where the picture goes on the canvas: the node's rectangle, or with preserveAspect (simple
  // and filled images of a known sprite) the centred part of the sprite's proportions.
  Rect drawRect() const;

  LayoutSizes layoutSizes(int axis) const override;

  static void registerClass(ComponentRegistry& registry);

 protected:
  void onEnable() override { markLayoutForRebuild(node()); }
  void onDisable() override { markLayoutForRebuild(node()); }

 private:
  std::string mSprite;
  ImageType mType = ImageType::Simple;
  ImageBorder mBorder;
  FillMethod mFillMethod = FillMethod::Horizontal;
  int mFillOrigin = 0;
  float mFillAmount = 1;
  bool mFillClockwise = true;
  bool mPreserveAspect = false;
};

}  // namespace tl::engine
