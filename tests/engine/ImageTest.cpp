/*
 * Checks how an image finds its sprite and what it makes of it: the size, the border, the sizes
 * reported to layout and the rectangle drawn. The fixture writes a lone picture and an atlas with
 * its JSON index, then gives one Image node a known rectangle. The tests resolve references
 * directly, change the image through its setters, or set fields through the registry as a template
 * would.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/EngineTestSupport.h"
#include "engine/TestDriver.h"
#include "engine/ui/Image.h"

namespace tl::engine {
namespace {

class ImageSprites : public ::testing::Test {
 protected:
  ImageSprites() {
    // Header bytes are enough here, since the tests need only the width and height and no pixels.
    testing::writeFile(mRoot / "Textures/Icon.png", testing::pngHeader(50, 25));
    testing::writeFile(mRoot / "Atlas/UI/UI.png", testing::pngHeader(128, 128));
    testing::writeFile(mRoot / "Atlas/UI/UI.json", R"({"sprites": [
        {"name": "Panel", "x": 0, "y": 0, "width": 64, "height": 48, "border": [10, 12, 14, 16]},
        {"name": "Button", "x": 64, "y": 48, "width": 32, "height": 16}]})");
    mNode.layout().mSizeDelta = {200, 100};  // x 860-1060, y 490-590
  }

  // Members are built in this order and each needs the one before: folder, driver, node, image.
  // The constructor body runs last, so the files are written after the driver exists but before a
  // sprite is looked up.
  std::filesystem::path mRoot = testing::freshFolder("image_sprites");
  TestDriver mDriver{mRoot};
  Node& mNode = mDriver.engine().scene().createNode("Picture");
  Image& mImage = mNode.addComponent<Image>();
};

TEST_F(ImageSprites, ReferencesResolveThroughTheImageIndex) {
  struct Case {
    const char* reference;
    bool found;
    Vector2 size;
    ImageBorder border;
    const char* file;
    Vector2 offset;
  };
  // In a reference the part before the bar names the picture file and the part after it a sprite
  // in the JSON index beside it. Without a bar the whole picture is the sprite, with offset zero
  // and no border.
  const Case cases[] = {
      {"Textures/Icon", true, {50, 25}, {}, "Textures/Icon.png", {}},
      {"Atlas/UI/UI|Panel", true, {64, 48}, {10, 12, 14, 16}, "Atlas/UI/UI.png", {0, 0}},
      {"Atlas/UI/UI|Button", true, {32, 16}, {}, "Atlas/UI/UI.png", {64, 48}},
      {"Atlas/UI/UI|Missing", false, {}, {}, "", {}},
      {"Textures/Missing", false, {}, {}, "", {}},
      {"Atlas/None|Panel", false, {}, {}, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    const auto info = findSprite(mDriver.engine().images(), c.reference);
    // Fatal on a mismatch, so the comparisons below run only for a row that expects a sprite.
    ASSERT_EQ(info.has_value(), c.found);
    if (info) {
      EXPECT_EQ(info->mSize, c.size);
      EXPECT_EQ(info->mBorder, c.border);
      EXPECT_EQ(info->mFile, mRoot / c.file);
      EXPECT_EQ(info->mOffset, c.offset);
    }
  }
}

TEST_F(ImageSprites, SlicedBordersAspectAndLayoutSizes) {
  mImage.setSprite("Atlas/UI/UI|Panel");
  EXPECT_EQ(mImage.border(), (ImageBorder{10, 12, 14, 16})) << "the sprite's border";
  mImage.setBorder({1, 2, 3, 4});
  EXPECT_EQ(mImage.border(), (ImageBorder{1, 2, 3, 4})) << "the image's own border wins";
  // The second argument is the axis, 0 for width and 1 for height. The sizes are minimum,
  // preferred and flexible; a simple image has no minimum.
  EXPECT_EQ(nodeLayoutSizes(mNode, 0), (LayoutSizes{0, 64, 0}));
  mImage.setType(ImageType::Sliced);
  // A sliced image cannot get narrower than its borders: left 1 + right 3 = 4 across, and bottom 2
  // + top 4 = 6 up.
  EXPECT_EQ(nodeLayoutSizes(mNode, 0), (LayoutSizes{4, 64, 0}));
  EXPECT_EQ(nodeLayoutSizes(mNode, 1), (LayoutSizes{6, 48, 0}));

  mImage.setSprite("Textures/Icon");  // 2:1 in a 2:1 rectangle, then 1:1 in it
  mImage.setType(ImageType::Simple);
  mImage.setPreserveAspect(true);
  EXPECT_EQ(mImage.drawRect(), (Rect{860, 490, 200, 100}));
  mNode.layout().mSizeDelta = {100, 100};
  // The 50x25 sprite is fitted to the width of 100 and gets a height of 50, centred on (960, 540):
  // x = 960 - 50 and y = 540 - 25.
  EXPECT_EQ(mImage.drawRect(), (Rect{910, 515, 100, 50}));
  mImage.setPreserveAspect(false);
  EXPECT_EQ(mImage.drawRect(), mNode.screenRect());
  mImage.setSprite("");
  EXPECT_EQ(nodeLayoutSizes(mNode, 0), (LayoutSizes{0, 0, 0}));
}

TEST_F(ImageSprites, TemplateFieldsAreCheckedAndTheFillIsKeptInRange) {
  auto& registry = mDriver.engine().registry();
  // An empty context will do, as none of the fields set here refers to a node.
  const FieldContext none;
  registry.setField("Image", mImage, "type", "Filled", none);
  registry.setField("Image", mImage, "fillMethod", "Radial360", none);
  // A number out of range is brought back to 1, while a wrong name or a negative border below is
  // refused with an exception.
  registry.setField("Image", mImage, "fillAmount", 1.5, none);
  EXPECT_EQ(mImage.type(), ImageType::Filled);
  EXPECT_EQ(mImage.fillMethod(), FillMethod::Radial360);
  EXPECT_FLOAT_EQ(mImage.fillAmount(), 1);
  EXPECT_THROW(registry.setField("Image", mImage, "type", "Tiled", none), FieldError);
  EXPECT_THROW(
      registry.setField("Image", mImage, "border", nlohmann::json::parse("[1, 2, -3, 4]"), none),
      FieldError);
}

}  // namespace
}  // namespace tl::engine
