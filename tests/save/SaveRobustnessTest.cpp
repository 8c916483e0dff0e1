// Damaged save files: every truncation of a valid save, seeded bit flips, and garbage after a
// valid beginning or alone. None may crash, assign any part of a broken file to the root, or
// touch the backup.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "SaveTestClasses.h"
#include "SaveTestSupport.h"

namespace tl::savetest {
namespace {

// The backup's player differs from the sample in almost every field, so any part of the sample
// that reached the root would show.
GlobalData backupState() {
  GlobalData g;
  g.mCoinCount = 7;
  return g;
}

// The root before loading: a value neither file holds.
GlobalData untouched() {
  GlobalData g;
  g.mGemLevel = -5;
  return g;
}

class SaveRobustness : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    mSave = bytesOf(sampleGlobal());
    mBackup = bytesOf(backupState());
  }

  // Loads a damaged save, with the good backup beside it or without; checks that the root holds
  // the backup or is untouched unless the save itself was read, and that the backup is as it was.
  SaveLoadResult loadDamaged(const Bytes& damaged, bool withBackup) {
    fs::remove_all(saveFolder());
    writeBytes(savePath(), damaged);
    if (withBackup) writeBytes(backupPath(), mBackup);
    GlobalData root = untouched();
    const SaveLoadResult result = mMgr.DoLoad(kFile, root);
    if (result == SaveLoadResult::LoadedBackup) {
      EXPECT_TRUE(root == backupState());
    } else if (result != SaveLoadResult::Loaded) {
      EXPECT_TRUE(root == untouched());
    }
    if (withBackup) {
      EXPECT_NE(result, SaveLoadResult::Unreadable);
      EXPECT_EQ(readBytes(backupPath()), mBackup);
    }
    return result;
  }

  Bytes randomBytes(size_t n) {
    Bytes bytes(n);
    for (char& b : bytes) b = char(mRandom());
    return bytes;
  }

  Bytes mSave;
  Bytes mBackup;
  std::mt19937 mRandom{20240611};
};

TEST_F(SaveRobustness, EveryTruncationIsBroken) {
  for (size_t length = 0; length < mSave.size(); ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    const Bytes cut(mSave.begin(), mSave.begin() + std::ptrdiff_t(length));
    EXPECT_EQ(loadDamaged(cut, true), SaveLoadResult::LoadedBackup);
    EXPECT_EQ(loadDamaged(cut, false),
              length == 0 ? SaveLoadResult::NotFound : SaveLoadResult::Unreadable);
  }
}

TEST_F(SaveRobustness, SeededBitFlipsNeverLoadPartOfAFile) {
  int broken = 0;
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE("flip round " + std::to_string(i));
    Bytes flipped = mSave;
    for (unsigned flips = 1 + mRandom() % 4; flips > 0; --flips) {
      flipped[mRandom() % flipped.size()] ^= char(1u << (mRandom() % 8));
    }
    broken += loadDamaged(flipped, true) == SaveLoadResult::LoadedBackup;
  }
  // Most flips land in values and still read; the rest break the file's structure.
  EXPECT_GT(broken, 0);
}

TEST_F(SaveRobustness, GarbageNeverLoadsPartOfAFile) {
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE("garbage round " + std::to_string(i));
    // Half the files begin as a valid save does, so the garbage is met deep inside.
    Bytes garbage;
    if (i % 2)
      garbage.assign(mSave.begin(), mSave.begin() + std::ptrdiff_t(mRandom() % mSave.size()));
    const Bytes tail = randomBytes(mRandom() % 400);
    garbage.insert(garbage.end(), tail.begin(), tail.end());
    loadDamaged(garbage, i % 3 != 0);
  }
}

}  // namespace
}  // namespace tl::savetest
