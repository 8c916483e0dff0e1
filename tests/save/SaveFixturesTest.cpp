// Save files kept under fixtures/: one written by this build, one edited to stand for an older
// build (an extra field and retyped fields, a class that is gone, a missing field), and one of
// every code. Every later build must keep loading them; a format change adds new fixtures and
// never rewrites these. TL_WRITE_SAVE_FIXTURES=1 writes them from their generators below.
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
    std::function<Bytes()> generate;
    // Loads the bytes and answers whether the root is the one generated (less what the
    // current classes no longer take).
    std::function<bool(const Bytes&)> loadsAsGenerated;
  };

  std::vector<Fixture> fixtures() {
    return {
        {"PlayerData.bytes", [this] { return bytesOf(sampleGlobal()); },
         [this](const Bytes& b) { return loaded<GlobalData>(b) == sampleGlobal(); }},
        {"PlayerData-edited.bytes", [this] { return bytesOf(mOlderBuild, old::sampleOld()); },
         [this](const Bytes& b) { return loaded<GlobalData>(b) == old::sampleOldLoaded(); }},
        {"AllCodes.bytes", [this] { return bytesOf(sampleAllCodes()); },
         [this](const Bytes& b) { return loaded<AllCodes>(b) == sampleAllCodes(); }},
    };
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
    if (write) writeBytes(fixturePath(f.file), f.generate());
    EXPECT_EQ(f.generate(), readBytes(fixturePath(f.file))) << f.file;
  }
}

}  // namespace
}  // namespace tl::savetest
