/*
 * Checks how asset names become files and how those files are judged by their headers alone, for
 * PNG images, sprite atlases and audio clips. The fixture writes small files into a fresh folder,
 * and the indexes find them through a ResourceStore rooted there. Refused files come back as null
 * with a message in the captured log, while a missing file is null without one.
 */
#include <gtest/gtest.h>

#include "engine/AudioClips.h"
#include "engine/EngineTestSupport.h"
#include "engine/Images.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace tl::engine {
namespace {

using testing::pngHeader;
using testing::writeFile;

TEST(Png, SizeComesFromTheHeader) {
  struct Case {
    const char* what;
    std::string bytes;
    int width, height;  // 0: refused
    const char* error;
  };
  // After the 8 bytes of signature and the 4 of the chunk length comes the chunk type, so this
  // overwrites IHDR and leaves the rest valid.
  std::string idat = pngHeader(4, 4);
  idat.replace(12, 4, "IDAT");
  // 33 bytes are the signature plus the whole IHDR chunk, 8 + 25. An empty file already fails at
  // the signature, and a width of 0x80000000 does not fit a positive 32-bit int.
  const Case cases[] = {
      {"a PNG", pngHeader(640, 32) + "IDAT...", 640, 32, ""},
      {"not a PNG", "GIF89a and more bytes than a header needs....", 0, 0, "bad signature"},
      {"cut short", pngHeader(640, 32).substr(0, 20), 0, 0,
       "truncated PNG header (20 of 33 bytes)"},
      {"empty", "", 0, 0, "bad signature"},
      {"no IHDR first", idat, 0, 0, "IHDR"},
      {"zero width", pngHeader(0, 32), 0, 0, "PNG size 0x32 is invalid"},
      {"too wide", pngHeader(0x80000000u, 1), 0, 0, "is invalid"},
  };
  for (const Case& c : cases) {
    PngSize size;
    std::string error;
    const bool ok = readPngSize(c.bytes, size, error);
    EXPECT_EQ(ok, c.width > 0) << c.what;
    if (ok) {
      EXPECT_EQ(size.mWidth, c.width) << c.what;
      EXPECT_EQ(size.mHeight, c.height) << c.what;
    } else {
      // Only a part of the message is compared, and the full text is printed if that part is
      // missing.
      EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
  }
}

// The order of the members matters: mStore is built from mRoot, and mScope refers to mLog, so mLog
// has to be constructed before it and destroyed after it.
class Assets : public ::testing::Test {
 protected:
  Assets() : mScope(mLog) {}
  std::filesystem::path mRoot = testing::freshFolder("assets");
  ResourceStore mStore{mRoot};
  MemoryLogSink mLog;
  ScopedLogSink mScope;
};

TEST_F(Assets, SpritesAreIndexedWithoutDecoding) {
  writeFile(mRoot / "Textures/Icon.png", pngHeader(64, 32));
  // Ten bytes hold the signature but not the size, so the file is found and then refused.
  writeFile(mRoot / "Textures/Broken.png", pngHeader(64, 32).substr(0, 10));
  ImageIndex images(mStore);
  const Sprite* icon = images.sprite("Textures/Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->mWidth, 64);
  EXPECT_EQ(icon->mHeight, 32);
  EXPECT_EQ(icon->mFile, mRoot / "Textures/Icon.png");
  EXPECT_EQ(images.sprite("Textures/Broken"), nullptr);
  EXPECT_TRUE(mLog.contains("Textures/Broken.png: truncated PNG header"));
  // The second request must give null again without a second message, which the count below
  // confirms.
  EXPECT_EQ(images.sprite("Textures/Broken"), nullptr);
  EXPECT_EQ(mLog.entries().size(), 1u) << "a broken image is reported once";
  EXPECT_EQ(images.sprite("Textures/Missing"), nullptr);
  EXPECT_EQ(images.sprite("../Textures/Icon"), nullptr) << "no way out of the root";
  EXPECT_EQ(mLog.entries().size(), 1u) << "a missing image is for the caller to report";
}

TEST_F(Assets, AtlasesListTheirSprites) {
  writeFile(mRoot / "Atlas/Main/Main.png", pngHeader(128, 64));
  // Only two of the six entries are good. Wide ends at 100 + 64 = 164, beyond 128; the second
  // Start repeats a name; Half has a negative width; Thick has borders of 5 + 5 in a width of 8.
  // Edge ends exactly at 128 and 64 and still fits.
  writeFile(mRoot / "Atlas/Main/Main.json", R"({"sprites": [
      {"name": "Start", "x": 0, "y": 0, "width": 32, "height": 32},
      {"name": "Wide", "x": 100, "y": 0, "width": 64, "height": 10},
      {"name": "Start", "x": 32, "y": 0, "width": 8, "height": 8},
      {"name": "Half", "x": 0, "y": 0, "width": -1, "height": 8},
      {"name": "Edge", "x": 96, "y": 32, "width": 32, "height": 32, "border": [4, 5, 6, 7]},
      {"name": "Thick", "x": 0, "y": 0, "width": 8, "height": 8, "border": [5, 0, 5, 0]}]})");
  writeFile(mRoot / "Atlas/Bad/Bad.png", pngHeader(16, 16));
  writeFile(mRoot / "Atlas/Bad/Bad.json", R"({"sprite": []})");
  // A description without its image beside it gives no atlas.
  writeFile(mRoot / "Atlas/NoImage/NoImage.json", R"({"sprites": []})");

  ImageIndex images(mStore);
  const SpriteAtlas* atlas = images.atlas("Atlas/Main/Main");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->mWidth, 128);
  ASSERT_EQ(atlas->mSprites.size(), 2u);
  const AtlasRect* start = atlas->find("Start");
  ASSERT_NE(start, nullptr);
  // 32 is the width of the first Start, so the later one of width 8 did not replace it.
  EXPECT_EQ(start->mWidth, 32);
  ASSERT_NE(atlas->find("Edge"), nullptr);
  EXPECT_EQ(atlas->find("Edge")->mBorder, (std::array<int, 4>{4, 5, 6, 7}));
  EXPECT_EQ(start->mBorder, (std::array<int, 4>{})) << "no border given";
  EXPECT_EQ(atlas->find("Wide"), nullptr);
  EXPECT_EQ(atlas->find(""), nullptr);
  EXPECT_TRUE(mLog.contains("sprite 1 (\"Wide\") lies outside the 128x64 image"));
  EXPECT_TRUE(mLog.contains("sprite 2: the name \"Start\" is taken"));
  EXPECT_TRUE(mLog.contains("sprite 3: needs a text \"name\""));
  EXPECT_TRUE(mLog.contains("sprite 5 (\"Thick\"): \"border\" must be"));

  EXPECT_EQ(images.atlas("Atlas/Bad/Bad"), nullptr);
  EXPECT_TRUE(mLog.contains("Bad.json: expected an object with a \"sprites\" array"));
  EXPECT_EQ(images.atlas("Atlas/NoImage/NoImage"), nullptr);
  EXPECT_EQ(images.sprite("Atlas/Main/Main")->mHeight, 64) << "an atlas image is a sprite too";
}

TEST_F(Assets, AudioClipsAreCheckedByTheirHeader) {
  // The length is passed because the bytes contain zeros, at which a plain string literal would be
  // cut off.
  writeFile(mRoot / "Audio/Music/Theme.ogg", std::string("OggS\0\2", 6));
  writeFile(mRoot / "Audio/eff/Click.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
  // The extension says WAV but the content does not start with RIFF, and the content decides.
  writeFile(mRoot / "Audio/eff/Fake.wav", "ID3 this is an mp3");
  AudioClips clips(mStore);
  ASSERT_NE(clips.clip("Audio/Music/Theme"), nullptr);
  EXPECT_EQ(clips.clip("Audio/Music/Theme")->mFormat, AudioFormat::Ogg);
  ASSERT_NE(clips.clip("Audio/eff/Click"), nullptr);
  EXPECT_EQ(clips.clip("Audio/eff/Click")->mFormat, AudioFormat::Wav);
  EXPECT_EQ(clips.clip("Audio/eff/Fake"), nullptr);
  EXPECT_TRUE(mLog.contains("Fake.wav: not a WAV file"));
  EXPECT_EQ(clips.clip("Audio/eff/Missing"), nullptr);
}

TEST_F(Assets, KindLookupTakesTheFirstExtensionFound) {
  writeFile(mRoot / "Ui/Main.json", "{}");
  writeFile(mRoot / "Ui/Main.png", pngHeader(1, 1));
  // The order of the extensions passed in decides, not what lies in the folder: with both files
  // present, .png is taken because it comes first.
  EXPECT_EQ(mStore.locate("Ui/Main", {".png", ".json"}), mRoot / "Ui/Main.png");
  EXPECT_EQ(mStore.locate("Ui/Main", {".wav", ".json"}), mRoot / "Ui/Main.json");
  EXPECT_EQ(mStore.locate("Ui/Main", {".wav"}), std::nullopt);
  // An absolute path is refused even with an empty extension, and so is a name that climbs out of
  // the root with "..".
  EXPECT_EQ(mStore.locate("/etc/passwd", {""}), std::nullopt);
  EXPECT_EQ(mStore.locate("Ui/../../x", {".png"}), std::nullopt);
  EXPECT_TRUE(mStore.list("..").empty());
}

}  // namespace
}  // namespace tl::engine
