#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "window/WindowTestSupport.h"

namespace tl::engine {
namespace {

using testing::expectPixels;
using testing::kBlack;
using testing::OffscreenScene;
using testing::PixelCase;
using testing::Rgba;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

class Painting : public ::testing::Test {
 protected:
  Image& image(const std::string& name, float x, float y, float w, float h, Color color,
               Node* parent = nullptr) {
    Image& image = mScene.place(name, x, y, w, h, parent).addComponent<Image>();
    image.setColor(color);
    return image;
  }

  OffscreenScene mScene{"painting"};
};

TEST_F(Painting, ImagesFillTheirRectangleTintedInDrawingOrder) {
  Image& back = image("Back", 100, 100, 400, 200, {1, 0, 0, 1});
  image("Front", 200, 0, 200, 200, {0, 1, 0, 1}, &back.node());  // a child, over its parent
  image("Later", 600, 100, 100, 100, {0, 0, 1, 1});
  image("Sibling", 650, 100, 100, 100, {1, 1, 1, 1}).setTint({1, 1, 0, 1});  // over Later
  image("Hidden", 900, 100, 100, 100, {1, 1, 1, 1}).node().setActive(false);
  image("Disabled", 1100, 100, 100, 100, {1, 1, 1, 1}).setEnabled(false);
  image("Half", 1300, 100, 100, 100, {0, 0, 1, 0.5f});

  const auto shot = mScene.shot();
  struct Case {
    float x, y;  // on the canvas
    Rgba expected;
  };
  const Case cases[] = {
      {150, 150, kRed},
      {450, 150, kGreen},
      {625, 150, kBlue},
      {675, 150, {255, 255, 0, 255}},
      {725, 150, {255, 255, 0, 255}},
      {950, 150, kBlack},
      {1150, 150, kBlack},
      {1350, 150, {0, 0, 128, 255}},
      {99, 150, kBlack},
      {150, 301, kBlack},
      {50, 50, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "at " << c.x << "," << c.y);
    EXPECT_TRUE(shot->atCanvas(c.x, c.y).near(c.expected)) << shot->atCanvas(c.x, c.y);
  }
}

// A 30 × 30 sprite: red corners of 10 × 10, green edges, a blue centre.
class Sprites : public Painting {
 protected:
  Sprites() {
    const auto slices = [](int x, int y) {
      const bool edgeX = x < 10 || x >= 20;
      const bool edgeY = y < 10 || y >= 20;
      return edgeX && edgeY ? kRed : edgeX || edgeY ? kGreen : kBlue;
    };
    testing::writePng(mScene.root() / "Textures/Slices.png", 30, 30, slices);
    // An atlas whose second sprite is the slices, with its border.
    testing::writePng(mScene.root() / "Atlas/UI/UI.png", 64, 30, [&](int x, int y) {
      return x < 30 ? Rgba{255, 255, 255, 255} : x < 34 ? kBlack : slices(x - 34, y);
    });
    std::ofstream(mScene.root() / "Atlas/UI/UI.json") << R"({"sprites": [
        {"name": "White", "x": 0, "y": 0, "width": 30, "height": 30},
        {"name": "Slices", "x": 34, "y": 0, "width": 30, "height": 30, "border": [10, 10, 10, 10]}]})";
  }
};

TEST_F(Sprites, SimpleAndSlicedPicturesFromFilesAndAtlases) {
  Image& simple = image("Simple", 100, 100, 300, 300, {1, 1, 1, 1});
  simple.setSprite("Textures/Slices");
  Image& sliced = image("Sliced", 500, 100, 300, 200, {1, 1, 1, 1});
  sliced.setSprite("Atlas/UI/UI|Slices");
  sliced.setType(ImageType::Sliced);
  Image& tinted = image("Tinted", 900, 100, 60, 60, {0.5f, 0.5f, 0.5f, 1});
  tinted.setSprite("Atlas/UI/UI|White");
  Image& missing = image("Missing", 1000, 100, 60, 60, {0, 1, 0, 1});
  missing.setSprite("Textures/None");  // draws as a plain colour

  const auto shot = mScene.shot();
  const PixelCase cases[] = {
      // Stretched ten times: a corner covers 100 × 100.
      {"simple corner", 150, 150, kRed},
      {"simple corner stretched", 180, 180, kRed},
      {"simple centre", 250, 250, kBlue},
      // Sliced: corners stay 10 × 10, edges stretch along, the centre both ways.
      {"bottom-left corner", 505, 105, kRed},
      {"top-right corner", 795, 295, kRed},
      {"bottom edge", 650, 105, kGreen},
      {"left edge", 505, 200, kGreen},
      {"past the corner", 520, 120, kBlue},
      {"centre", 650, 200, kBlue},
      {"atlas sprite tinted", 930, 130, {128, 128, 128, 255}},
      {"missing sprite", 1030, 130, kGreen},
  };
  expectPixels(*shot, cases, 8);
}

TEST(SlicedImages, MeetWithoutSeamsInAScaledWindow) {
  // At two thirds of the canvas, borders and places fall between pixels; the slices must still
  // meet edge to edge.
  OffscreenScene scene("seams", 1280, 720);
  testing::writePng(scene.root() / "Textures/Plate.png", 30, 30, [](int, int) {
    return Rgba{255, 255, 255, 255};
  });
  constexpr int kCount = 12;
  for (int i = 0; i < kCount; ++i) {
    const float x = 100 + 140 * static_cast<float>(i) + 0.37f * static_cast<float>(i);
    Image& plate =
        scene.place("Plate" + std::to_string(i), x, 500, 121.3f, 80).addComponent<Image>();
    plate.setSprite("Textures/Plate");
    plate.setType(ImageType::Sliced);
    plate.setBorder({14, 14, 14, 14});
  }
  const auto shot = scene.shot();
  const int row = static_cast<int>(CanvasScaler(1280, 720).toWindow(Vector2{0, 540}).y);
  for (int i = 0; i < kCount; ++i) {
    SCOPED_TRACE(i);
    const float x = 100 + 140 * static_cast<float>(i) + 0.37f * static_cast<float>(i);
    const int left = static_cast<int>(std::ceil(x * 2 / 3)) + 1;
    const int right = static_cast<int>((x + 121.3f) * 2 / 3) - 1;
    EXPECT_EQ(shot->count(left, row, right, row + 1, [](const Rgba& p) { return p.isBlack(); }), 0);
  }
}

TEST(FilledImages, ShowTheirPartFromTheOrigin) {
  struct Case {
    const char* what;
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    Vector2 drawn, empty;  // points of the 200 × 200 image, from its bottom-left corner
  };
  const Case cases[] = {
      {"left third", FillMethod::Horizontal, 0, 0.3f, true, {20, 100}, {80, 100}},
      {"right third", FillMethod::Horizontal, 1, 0.3f, true, {180, 100}, {120, 100}},
      {"bottom half", FillMethod::Vertical, 0, 0.5f, true, {100, 80}, {100, 120}},
      {"top half", FillMethod::Vertical, 1, 0.5f, true, {100, 120}, {100, 80}},
      // From the bottom, clockwise: a quarter covers the bottom-left.
      {"sweep clockwise", FillMethod::Radial360, 0, 0.25f, true, {40, 40}, {160, 40}},
      {"sweep counter-clockwise", FillMethod::Radial360, 0, 0.25f, false, {160, 40}, {40, 40}},
      {"sweep from the top", FillMethod::Radial360, 2, 0.5f, true, {160, 100}, {40, 100}},
      {"full sweep", FillMethod::Radial360, 3, 1, true, {10, 190}, {-10, 100}},
  };
  OffscreenScene scene("fill");
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Image& fill =
        scene.place(c.what, 100 + 220 * static_cast<float>(i), 500, 200, 200).addComponent<Image>();
    fill.setType(ImageType::Filled);
    fill.setFillMethod(c.method);
    fill.setFillOrigin(c.origin);
    fill.setFillAmount(c.amount);
    fill.setFillClockwise(c.clockwise);
  }
  const auto shot = scene.shot();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const float x = 100 + 220 * static_cast<float>(i);
    EXPECT_TRUE(shot->atCanvas(x + c.drawn.x, 500 + c.drawn.y).near({255, 255, 255, 255}));
    EXPECT_TRUE(shot->atCanvas(x + c.empty.x, 500 + c.empty.y).isBlack());
  }
}

TEST_F(Painting, MasksClipWhatLiesBelowThem) {
  Node& outer = mScene.place("Outer", 100, 100, 400, 400);
  outer.addComponent<Mask>();
  Node& inner = mScene.place("Inner", 200, 0, 400, 200, &outer);  // half outside Outer
  inner.addComponent<Mask>();
  image("Child", -300, -300, 1000, 1000, {1, 0, 0, 1}, &inner);
  // A one-pixel picture stretched far past the mask still shows where the mask lets it.
  testing::writePng(mScene.root() / "Textures/Dot.png", 1, 1, [](int, int) { return kGreen; });
  image("Beside", 0, 300, 1000, 100, {1, 1, 1, 1}, &outer).setSprite("Textures/Dot");
  const auto shot = mScene.shot();
  const PixelCase cases[] = {
      {"inside both masks", 400, 200, kRed},
      {"inside Inner, outside Outer", 550, 200, kBlack},
      {"inside Outer, outside Inner", 250, 200, kBlack},
      {"stretched picture inside Outer", 150, 450, kGreen},
      {"stretched picture outside Outer", 600, 450, kBlack},
  };
  expectPixels(*shot, cases);
}

TEST(CanvasInWindow, TheCanvasKeepsItsProportionsWithBars) {
  struct Case {
    int width, height;
    SDL_Rect canvas;  // the canvas's area in the window
  };
  const Case cases[] = {
      {1280, 720, {0, 0, 1280, 720}},
      {1000, 1000, {0, 219, 1000, 562}},  // bars above and below
      {1000, 400, {144, 0, 711, 400}},    // bars left and right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    OffscreenScene scene("canvas", c.width, c.height);
    Node& full = scene.engine().scene().createNode("Full");
    full.layout().mAnchorMin = {0, 0};
    full.layout().mAnchorMax = {1, 1};
    full.addComponent<Image>().setColor({1, 0, 0, 1});
    // A tenth of the canvas at its bottom-left corner.
    scene.place("Corner", 0, 0, 192, 108).addComponent<Image>().setColor({0, 1, 0, 1});
    const auto shot = scene.shot();
    ASSERT_EQ(shot->width(), c.width);
    ASSERT_EQ(shot->height(), c.height);
    EXPECT_EQ(scene.renderer().screenWidth(), c.width);
    const SDL_Rect& a = c.canvas;
    const int bottom = a.y + a.h;
    EXPECT_TRUE(shot->at(a.x + a.w - 2, a.y + 2).near(kRed)) << "the canvas's top-right";
    EXPECT_TRUE(shot->at(a.x + a.w / 20, bottom - a.h / 20).near(kGreen)) << "its corner";
    EXPECT_TRUE(shot->at(a.x + a.w / 10 + 2, bottom - 2).near(kRed)) << "past the corner";
    EXPECT_TRUE(shot->at(a.x - 2, a.y + 10).isBlack()) << "left of the canvas";
    EXPECT_TRUE(shot->at(a.x + 10, a.y - 2).isBlack()) << "above the canvas";
    EXPECT_TRUE(shot->at(a.x + 10, bottom + 1).isBlack()) << "below the canvas";
  }
}

}  // namespace
}  // namespace tl::engine
