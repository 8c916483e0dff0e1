/*
 * Draws texts through the off-screen renderer and checks the pixels of the saved frame against
 * what layout promised. The fixture's tests place and configure their texts first, then call
 * shot() once, which runs a frame, saves it and reads it back, and finally measure the ink,
 * meaning the pixels that are not black. Nodes are placed from the bottom-left of the canvas while
 * pictures are read from the top-left, so windowRect() stands between the two. The font metrics
 * are shared by the whole process and follow the renderer's lifetime, which the first
 * WindowRenderer test pins down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "engine/window/Fonts.h"
#include "window/WindowTestSupport.h"

namespace tl::engine {
namespace {

using testing::OffscreenScene;
using testing::Rgba;

// At 1920 × 1080 a canvas unit is a pixel; window rows count from the top.
SDL_Rect windowRect(float x, float y, float w, float h) {
  // A rectangle's top edge lies y + h above the canvas bottom, so its first row is 1080 - y - h: y
  // = 800 with h = 60 gives row 220, and the rectangle covers rows 220 to 279.
  return {static_cast<int>(x), static_cast<int>(1080 - y - h), static_cast<int>(w),
          static_cast<int>(h)};
}

// Each test gets a fresh fixture, so texts of one test never show up in another's picture.
class Texts : public ::testing::Test {
 protected:
  // Places a node by its bottom-left corner and gives it a text. The returned reference lets a
  // test set more, such as a tint or an outline, which must happen before shot() to be in the
  // picture.
  Text& text(const std::string& name, float x, float y, float w, float h, std::string content,
             int fontSize = 40, Alignment alignment = Alignment::UpperLeft) {
    Text& t = mScene.place(name, x, y, w, h).addComponent<Text>();
    t.setText(std::move(content));
    t.setFontSize(fontSize);
    t.setAlignment(alignment);
    return t;
  }

  // Lives through the whole test body, so fontMetrics() answers with its renderer's metrics there.
  OffscreenScene mScene{"texts"};
};

TEST_F(Texts, DrawTheirLaidOutLinesOnlyInsideTheirRectangles) {
  struct Case {
    const char* text;
    float x, y, w, h;
    bool wraps;
  };
  // The first text, four glyphs of about 40 units, fits its 400 units on one line. The last has
  // ten, about 400 units in a width of 200, and must wrap although it holds no spaces. The
  // rectangles do not overlap, which the sum of their ink relies on.
  const Case cases[] = {
      {"中文字体", 100, 800, 400, 60, false},
      {"Latin letters, wrapped at spaces", 100, 500, 300, 200, true},
      {"一二三四五六七八九十", 600, 500, 200, 300, true},
  };
  std::vector<Text*> texts;
  for (const Case& c : cases) texts.push_back(&text(c.text, c.x, c.y, c.w, c.h, c.text));
  const auto shot = mScene.shot();
  int inside = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.text);
    // Read after the shot, so the lines are those of the same text and rectangle that were drawn.
    const TextBlock block = texts[i]->lines();
    EXPECT_EQ(block.mLines.size() > 1, c.wraps);
    const SDL_Rect r = windowRect(c.x, c.y, c.w, c.h);
    const SDL_Rect ink = shot->inkBox(r.x, r.y, r.x + r.w, r.y + r.h);
    // Stops here on an empty box, as the height checks below would say nothing useful about it.
    ASSERT_GT(ink.w, 0) << "nothing drawn";
    // Every line is drawn, in the height layout gave the lines.
    EXPECT_GT(static_cast<float>(ink.h), block.mSize.y - block.mLineHeight);
    // For a block of n lines of height h, the two bounds ask for ink taller than (n - 1)h and no
    // taller than nh, so a line left out or one drawn too low fails.
    EXPECT_LE(static_cast<float>(ink.h), block.mSize.y);
    inside +=
        shot->count(r.x, r.y, r.x + r.w, r.y + r.h, [](const Rgba& p) { return !p.isBlack(); });
  }
  // Each inked pixel was counted in one rectangle at most, so the whole picture holds the same
  // number only if no ink lies outside them.
  EXPECT_EQ(shot->count(0, 0, 1920, 1080, [](const Rgba& p) { return !p.isBlack(); }), inside)
      << "ink outside the rectangles";
}

TEST_F(Texts, LayoutMeasuresWithTheFontItDrawsWith) {
  // Narrow Latin letters are far narrower than the fixed metrics' half a font size, so text
  // placed by other metrics than the drawn font's would miss its alignment.
  EXPECT_LT(fontMetrics().advance('i', 40), 15);
  // The upper bound for "i" and this lower bound for a full-width character cannot both hold for
  // metrics that give every character one width.
  EXPECT_GT(fontMetrics().advance(U'中', 40), 30);
  struct Case {
    const char* text;
    Alignment alignment;
    int edge;  // which edge of the ink lines up: -1 left, 0 the centre, 1 right
  };
  // The rectangles are 120 high and start 200 apart, at y = 100, 300, 500 and 700, so each ink box
  // holds the ink of its own text.
  const Case cases[] = {
      {"illicit ill", Alignment::UpperLeft, -1},
      {"illicit ill", Alignment::UpperRight, 1},
      {"中文中文", Alignment::MiddleCenter, 0},
      {"illicit ill", Alignment::LowerRight, 1},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    text("T" + std::to_string(i), 200, 100 + 200 * static_cast<float>(i), 800, 120, cases[i].text,
         40, cases[i].alignment);
  const auto shot = mScene.shot();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(::testing::Message() << c.text << " " << static_cast<int>(c.alignment));
    const SDL_Rect r = windowRect(200, 100 + 200 * static_cast<float>(i), 800, 120);
    const SDL_Rect ink = shot->inkBox(r.x, r.y, r.x + r.w, r.y + r.h);
    ASSERT_GT(ink.w, 0);
    // Turns the edge into a share of the width: -1 adds nothing, 0 adds half, 1 adds all of it.
    // For the rectangle at x = 200 with width 800 that is 200, 600 or 1000.
    const auto at = [&](const SDL_Rect& box) { return box.x + box.w * (c.edge + 1) / 2; };
    // The few pixels of tolerance are for the blank margin a glyph may have inside its advance.
    EXPECT_NEAR(at(ink), at(r), 5);
  }
}

// Checks the font in two steps: it must have the glyphs, and the drawn pixels must differ from
// those of a character it lacks.
TEST_F(Texts, ChineseDrawsItsGlyphsNotTheMissingGlyphBox) {
  FontLibrary fonts(findFontFor("zh", U'中'));
  const std::string chinese = "中文字体测试，对话框。";
  for (size_t pos = 0; pos < chinese.size();) {
    // decodeUtf8 moves pos past the character, which is why the loop has no step of its own. The
    // result is used unchecked because the literal is well-formed UTF-8.
    const char32_t cp = *decodeUtf8(chinese, pos);
    EXPECT_TRUE(fonts.hasGlyph(cp)) << "U+" << std::hex << static_cast<uint32_t>(cp);
  }
  constexpr char32_t kMissing = 0x10FFFD;  // private use: no font of ours has it
  // The comparison below needs a character that is certain to be missing, so the test stops if the
  // font has it.
  ASSERT_FALSE(fonts.hasGlyph(kMissing));

  std::string missing;
  appendUtf8(missing, kMissing);
  const std::string samples[] = {"中", "文", missing};
  for (size_t i = 0; i < std::size(samples); ++i)
    text("G" + std::to_string(i), 100 + 200 * static_cast<float>(i), 500, 100, 100, samples[i], 80);
  const auto shot = mScene.shot();
  // The glyphs as patterns of ink.
  std::vector<std::string> patterns;
  for (size_t i = 0; i < std::size(samples); ++i) {
    const SDL_Rect r = windowRect(100 + 200 * static_cast<float>(i), 500, 100, 100);
    std::string pattern;
    // Row by row, one character a pixel. All squares are 100 by 100 and hold their text at the
    // same offset, so equal strings mean equal drawings.
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) pattern += shot->at(x, y).isBlack() ? '.' : '#';
    // Holds for the missing character too: if it drew nothing, differing from it would prove
    // nothing.
    EXPECT_NE(pattern.find('#'), std::string::npos) << samples[i];
    patterns.push_back(pattern);
  }
  EXPECT_NE(patterns[0], patterns[2]) << "中 is drawn as the missing-glyph box";
  EXPECT_NE(patterns[1], patterns[2]) << "文 is drawn as the missing-glyph box";
  EXPECT_NE(patterns[0], patterns[1]);
}

TEST_F(Texts, RichTextRunsAndTintsDrawInTheirColours) {
  // Three glyphs of each colour, 80 units each: red from 100, green from 340.
  text("Rich", 100, 500, 800, 100, "<color=#ff0000>红红红</color><color=#00ff00ff>绿绿绿</color>",
       80)
      .setColor({1, 1, 1, 1});
  Text& tinted = text("Tinted", 100, 300, 800, 100, "白白白", 80);
  // No colour is set on this text, so the blue looked for below has to come from the tint.
  tinted.setTint({0, 0, 1, 1});
  const auto shot = mScene.shot();
  // Edge pixels are blended with the black background, so the tests ask for one strong channel and
  // two weak ones and skip the faint rim.
  const auto reddish = [](const Rgba& p) { return p.r > 150 && p.g < 60 && p.b < 60; };
  const auto greenish = [](const Rgba& p) { return p.g > 150 && p.r < 60 && p.b < 60; };
  const auto bluish = [](const Rgba& p) { return p.b > 150 && p.r < 60 && p.g < 60; };
  // Three glyphs of 80 units make 240, so the red run covers 100 to 340 and the green one starts
  // where it ends.
  const SDL_Rect red = windowRect(100, 500, 240, 100);
  const SDL_Rect green = windowRect(340, 500, 240, 100);
  const SDL_Rect blue = windowRect(100, 300, 240, 100);
  EXPECT_GT(shot->count(red.x, red.y, red.x + red.w, red.y + red.h, reddish), 100);
  // Any green here would mean that the second colour began before its own glyphs.
  EXPECT_EQ(shot->count(red.x, red.y, red.x + red.w, red.y + red.h, greenish), 0);
  EXPECT_GT(shot->count(green.x, green.y, green.x + green.w, green.y + green.h, greenish), 100);
  EXPECT_EQ(shot->count(green.x, green.y, green.x + green.w, green.y + green.h, reddish), 0);
  EXPECT_GT(shot->count(blue.x, blue.y, blue.x + blue.w, blue.y + blue.h, bluish), 100);
}

TEST_F(Texts, AnOutlineDrawsInItsColourAroundTheGlyphsBeneathThem) {
  struct Case {
    const char* name;
    float y;
    bool outline;
  };
  const Case cases[] = {{"On", 600, true}, {"Off", 300, false}};
  for (const Case& c : cases) {
    // Both texts get the same outline colour and distance, so only the switch can make them
    // differ.
    Text& t = text(c.name, 100, c.y, 400, 100, "中文", 80);
    t.setOutline(c.outline);
    t.setOutlineColor({1, 0, 0, 1});
    t.setOutlineDistance(3);
  }
  const auto shot = mScene.shot();
  const auto reddish = [](const Rgba& p) { return p.r > 150 && p.g < 60 && p.b < 60; };
  const auto white = [](const Rgba& p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  // With room for the outline round the rectangle.
  const auto area = [](const Case& c) { return windowRect(90, c.y - 10, 420, 120); };
  const auto count = [&](const Case& c, const std::function<bool(const Rgba&)>& test) {
    const SDL_Rect r = area(c);
    return shot->count(r.x, r.y, r.x + r.w, r.y + r.h, test);
  };
  const auto ink = [&](const Case& c) {
    const SDL_Rect r = area(c);
    return shot->inkBox(r.x, r.y, r.x + r.w, r.y + r.h);
  };
  const Case& on = cases[0];
  const Case& off = cases[1];
  EXPECT_GT(count(on, reddish), 100);
  EXPECT_EQ(count(off, reddish), 0);
  // The fifth allowed to go missing covers edge pixels that now blend with red and no longer pass
  // as white.
  EXPECT_GT(count(on, white), count(off, white) * 8 / 10) << "the glyphs are drawn on top";
  // The outline reaches its distance beyond the glyphs on every side.
  const SDL_Rect outlined = ink(on);
  const SDL_Rect plain = ink(off);
  ASSERT_GT(plain.w, 0);
  // A distance of 3 moves the left edge 3 pixels out and, counting both sides, widens the ink by
  // 6.
  EXPECT_NEAR(outlined.x, plain.x - 3, 1);
  EXPECT_NEAR(outlined.w, plain.w + 6, 1);
  // The texts stand at different heights, so each top is first taken relative to the bottom row of
  // its own rectangle, 480 and 780, before the two are compared.
  EXPECT_NEAR(outlined.y - windowRect(0, on.y, 0, 0).y, plain.y - windowRect(0, off.y, 0, 0).y - 3,
              1);
  EXPECT_NEAR(outlined.h, plain.h + 6, 1);
}

TEST_F(Texts, LetterSpacingMovesTheDrawnLetters) {
  // The second letter of a spaced text lands the spacing further right, so its ink reaches
  // that much further.
  text("Plain", 100, 600, 800, 100, "中文", 80);
  text("Spaced", 100, 300, 800, 100, "中文", 80).setLetterSpacing(40);
  const auto shot = mScene.shot();
  const SDL_Rect plainArea = windowRect(100, 600, 800, 100);
  const SDL_Rect spacedArea = windowRect(100, 300, 800, 100);
  const SDL_Rect plain =
      shot->inkBox(plainArea.x, plainArea.y, plainArea.x + plainArea.w, plainArea.y + plainArea.h);
  const SDL_Rect spaced = shot->inkBox(spacedArea.x, spacedArea.y, spacedArea.x + spacedArea.w,
                                       spacedArea.y + spacedArea.h);
  ASSERT_GT(plain.w, 0);
  // Spacing goes between letters, so the first one stays where it was.
  EXPECT_EQ(spaced.x, plain.x);
  // Two letters have one gap, so the ink grows by the spacing once.
  EXPECT_NEAR(spaced.w, plain.w + 40, 1);
}

TEST(WindowRenderer, InstallsItsFontMetricsWhileItLives) {
  // The starting state has to be the fixed metrics, or the change seen inside the block would
  // prove nothing.
  ASSERT_NE(dynamic_cast<const FixedFontMetrics*>(&fontMetrics()), nullptr);
  {
    OffscreenScene scene("metrics");
    EXPECT_EQ(dynamic_cast<const FixedFontMetrics*>(&fontMetrics()), nullptr);
  }
  // The scene was destroyed at the end of the block, and the fixed metrics must be back.
  EXPECT_NE(dynamic_cast<const FixedFontMetrics*>(&fontMetrics()), nullptr);
}

TEST(WindowRenderer, SavesFramesAsPngAndRefusesAFolderThatIsNotThere) {
  OffscreenScene scene("save");
  // A small demo of the look: a panel with a title, rich text, a button and a clipped list.
  Image& panel = scene.place("Panel", 160, 90, 1600, 900).addComponent<Image>();
  panel.setColor({0.95f, 0.91f, 0.82f, 1});
  Text& title = scene.place("Title", 100, 760, 1400, 100, &panel.node()).addComponent<Text>();
  title.setText("文字冒险 · 窗口前端样张");
  title.setFontSize(64);
  title.setAlignment(Alignment::MiddleCenter);
  title.setColor({0.17f, 0.15f, 0.13f, 1});
  Text& body = scene.place("Body", 100, 480, 900, 240, &panel.node()).addComponent<Text>();
  body.setText(
      "你走进雾中的村庄，<color=#B8432F>生命 -3</color>，<color=#3F8F6B>金币 +20</color>，"
      "<color=#C9A227>获得道具：铜钥匙</color>。远处传来钟声，你决定继续前行。");
  body.setFontSize(36);
  body.setColor({0.17f, 0.15f, 0.13f, 1});
  Image& button = scene.place("Button", 1100, 560, 300, 100, &panel.node()).addComponent<Image>();
  button.setColor({0.25f, 0.56f, 0.42f, 1});
  Text& label = scene.place("Label", 0, 0, 300, 100, &button.node()).addComponent<Text>();
  label.setText("确定");
  label.setFontSize(40);
  label.setAlignment(Alignment::MiddleCenter);
  label.setColor({0.95f, 0.91f, 0.82f, 1});
  Node& list = scene.place("List", 100, 80, 900, 300, &panel.node());
  list.addComponent<Image>().setColor({0.12f, 0.14f, 0.19f, 1});
  list.addComponent<Mask>();
  for (int i = 0; i < 5; ++i) {
    // The rows sit at y = 220, 130, 40, -50 and -140, each 80 high. The fourth crosses the list's
    // bottom edge and the fifth lies wholly below it, so the mask has something to cut.
    Text& row =
        scene.place("Row" + std::to_string(i), 30, 220 - 90 * static_cast<float>(i), 840, 80, &list)
            .addComponent<Text>();
    row.setText("第" + std::to_string(i + 1) + "行：滚动列表在遮罩内被裁剪");
    row.setFontSize(40);
    row.setColor({0.95f, 0.91f, 0.82f, 1});
  }

  const auto demo = std::filesystem::temp_directory_path() / "tl_window_demo.png";
  // Brings the layouts up to date before the frame is saved.
  scene.engine().runFrame();
  ASSERT_TRUE(scene.renderer().saveFrame(scene.engine().scene(), demo));
  const testing::Shot shot(demo);
  ASSERT_TRUE(shot.loaded());
  EXPECT_EQ(shot.width(), 1920);
  EXPECT_EQ(shot.height(), 1080);
  // The point is 10 units inside the panel's corner, clear of its children. The colour is the
  // panel's times 255: 0.95, 0.91 and 0.82 give 242, 232 and 209.
  EXPECT_TRUE(shot.atCanvas(170, 100).near({242, 232, 209, 255}));  // the panel

  MemoryLogSink log;
  {
    ScopedLogSink capture(log);
    // The scene's folder was created empty, so "none" does not exist; saving has to report failure
    // and not create it, and the log must name the path.
    EXPECT_FALSE(scene.renderer().saveFrame(scene.engine().scene(), scene.root() / "none/x.png"));
  }
  EXPECT_TRUE(log.contains("none/x.png"));
}

}  // namespace
}  // namespace tl::engine
