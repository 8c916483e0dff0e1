// Save files kept under fixtures/: one written by this build, one written by the build before
// the leaderboard name (PlayerData.bytes, kept as it was checked in), one edited to stand for an
// older build (an extra field and retyped fields, a class that is gone, a missing field), and one
// of every code, written by this build and by the one before the name (AllCodes.bytes: its
// schema lists GlobalData's fields too). Every later build must keep loading them; a format change
// adds new fixtures and never rewrites these. TL_WRITE_SAVE_FIXTURES=1 writes those with a
// generator below.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "OldSaveClasses.h"
#include "SaveTestClasses.h"
#include "SaveTestSupport.h"

namespace tl::savetest {
namespace {

class SaveFixtures : public SaveTest {
 protected:
  struct Fixture {
    std::string file;
    std::function<Bytes()> generate;  // none: a file of an earlier build, kept as it is
    // Loads the bytes and answers whether the root is the one generated (less what the
    // current classes no longer take).
    std::function<bool(const Bytes&)> loadsAsGenerated;
  };

  std::vector<Fixture> fixtures() {
    return {
        {"PlayerData-name.bytes", [this] { return bytesOf(sampleGlobal()); },
         [this](const Bytes& b) { return loaded<GlobalData>(b) == sampleGlobal(); }},
        {"PlayerData.bytes",
         {},
         [this](const Bytes& b) { return loaded<GlobalData>(b) == withoutName(sampleGlobal()); }},
        {"PlayerData-edited.bytes", [this] { return bytesOf(mOlderBuild, old::sampleOld()); },
         [this](const Bytes& b) { return loaded<GlobalData>(b) == old::sampleOldLoaded(); }},
        {"AllCodes-name.bytes", [this] { return bytesOf(sampleAllCodes()); },
         [this](const Bytes& b) { return loaded<AllCodes>(b) == sampleAllCodes(); }},
        {"AllCodes.bytes",
         {},
         [this](const Bytes& b) { return loaded<AllCodes>(b) == sampleAllCodes(); }},
    };
  }
  // The sample as a file without the leaderboard name loads it: the name empty.
  static GlobalData withoutName(GlobalData g) {
    g.mName.clear();
    return g;
  }
  static fs::path fixturePath(const std::string& file) {
    return fs::path(TL_TEST_DIR) / "fixtures" / file;
  }

  SaveDataMgr mOlderBuild;
};

TEST_F(SaveFixtures, CheckedInSaveFilesLoad) {
  for (const Fixture& f : fixtures()) {
    const Bytes bytes = readBytes(fixturePath(f.file));
    ASSERT_FALSE(bytes.empty()) << f.file;
    EXPECT_TRUE(f.loadsAsGenerated(bytes)) << f.file;
  }
}

TEST_F(SaveFixtures, ThisBuildWritesTheCheckedInBytes) {
  const bool write = std::getenv("TL_WRITE_SAVE_FIXTURES") != nullptr;
  for (const Fixture& f : fixtures()) {
    if (!f.generate) continue;
    if (write) writeBytes(fixturePath(f.file), f.generate());
    EXPECT_EQ(f.generate(), readBytes(fixturePath(f.file))) << f.file;
  }
}

}  // namespace
}  // namespace tl::savetest
