// The save on disk: the previous good save kept as backup (the replaced file itself), writes that
// fail halfway or are cut short by a crash, broken saves kept aside with the backup loaded instead,
// the throttle, and clearing every save file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "SaveTestClasses.h"
#include "SaveTestSupport.h"
#include "engine/Prefs.h"

namespace tl::savetest {
namespace {

using engine::LogLevel;
using SaveOnDisk = SaveTest;

// Builds saves that differ in the coin count alone, so the mCoinCount read back from a file tells
// which DoSave wrote it, while whole roots can still be compared with ==.
GlobalData withCoins(int32_t coins) {
  GlobalData g = sampleGlobal();
  g.mCoinCount = coins;
  return g;
}

TEST_F(SaveOnDisk, EachSaveKeepsThePreviousOneAsBackup) {
  ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(1)));
  EXPECT_EQ(fileNames(saveFolder()), std::vector<std::string>{"PlayerData.bytes"});
  // After the pass with coins 2 the save holds 2 and the backup 1; after the pass with 3 they hold
  // 3 and 2. The backup stays exactly one save behind.
  for (int32_t coins = 2; coins <= 3; ++coins) {
    ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(coins)));
    EXPECT_EQ(parsed<GlobalData>(readBytes(savePath())).mCoinCount, coins);
    EXPECT_EQ(parsed<GlobalData>(readBytes(backupPath())).mCoinCount, coins - 1);
  }
  EXPECT_EQ(fileNames(saveFolder()),
            (std::vector<std::string>{"PlayerData.bak.bytes", "PlayerData.bytes"}));
  EXPECT_TRUE(logged("SaveDataMgr.DoSave 222 " + savePath().string(), LogLevel::Info));
}

TEST_F(SaveOnDisk, TheBackupIsTheReplacedSaveItselfUnderItsOwnName) {
  // The save's file becomes the backup as it is; the new save is a file of its own.
  const auto inodeOf = [](const fs::path& file) {
    // The inode tells whether two paths are the same file, which equal bytes cannot, and the link
    // count tells how many names that file has. A copied backup would pass the byte comparison but
    // fail on the inode.
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return std::pair{status.st_ino, status.st_nlink};
  };
  struct Case {
    std::string name;
    std::function<void()> before;  // what a crash or a failed save left
  };
  const std::vector<Case> cases = {
      {"after a good save", [] {}},
      {"a second name of the save left by a crash",
       [this] { writeBytes(backupPath().string() + ".tmp", Bytes(7, char(0x21))); }},
      {"a backup that already is a name of the save (the last rename failed)",
       [this] {
         // Creating a hard link fails if the new name exists, so the old backup has to go first.
         // The save's file then has two names, and the next DoSave must still leave each file with
         // one.
         fs::remove(backupPath());
         fs::create_hard_link(savePath(), backupPath());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(mData);
    ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(1)));
    ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(2)));
    c.before();
    const Bytes saved = readBytes(savePath());
    const auto [savedFile, links] = inodeOf(savePath());

    ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(3)));
    EXPECT_EQ(fileNames(saveFolder()),
              (std::vector<std::string>{"PlayerData.bak.bytes", "PlayerData.bytes"}));
    EXPECT_EQ(inodeOf(backupPath()), std::pair(savedFile, nlink_t(1)));
    EXPECT_EQ(readBytes(backupPath()), saved);
    // Had the new save been written into the existing file, the backup, which is that same file,
    // would have changed with it. A different inode rules this out.
    EXPECT_NE(inodeOf(savePath()).first, savedFile);
    EXPECT_EQ(inodeOf(savePath()).second, nlink_t(1));
    EXPECT_EQ(parsed<GlobalData>(readBytes(savePath())).mCoinCount, 3);
  }
}

TEST_F(SaveOnDisk, AWriteThatFailsHalfwayLeavesThePreviousSaveLoadable) {
  // Saving writes the new save, then gives the save it replaces the backup's name; where the
  // file system has no hard links the backup is written from the previous save's bytes after the
  // new save.
  const size_t previous = bytesOf(withCoins(2)).size();
  // Both sizes set the write budgets below. Without hard links one DoSave writes two files, the
  // new save first, so next + previous / 2 lets the new save through and stops the backup at its
  // middle, while next + previous is just enough for both.
  const size_t next = bytesOf(withCoins(3)).size();
  struct Case {
    std::string name;
    size_t bytesUntilFull;  // the disk takes this many more bytes, then is full
    bool hardLinks = true;
    bool temporaryIsAFolder = false;
    // What is on disk after the save.
    bool saved = false;
    int32_t save = 2, backup = 1;
  };
  const std::vector<Case> cases = {
      {"full from the start", 0},
      {"full in the new save's first byte", 1},
      {"full halfway through the new save", next / 2},
      {"full before the new save's last byte", next - 1},
      {"the temporary file cannot be made", next, true, true},
      {"no hard links, full halfway through the new save", next / 2, false},
      {"no hard links, full halfway through the backup", next + previous / 2, false, false, true, 3,
       1},
      {"no hard links, room for both", next + previous, false, false, true, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(mData);
    // The functions of the case before are still installed, and its writer refers to a room
    // variable that ended with that pass. The real ones must be back before the two good saves are
    // made.
    mMgr.setWriteBytes(SaveFiles::writeAllBytes);
    mMgr.setLinkFile(SaveFiles::linkFile);
    ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(1)));
    ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(2)));
    const Bytes saved = readBytes(savePath());

    size_t room = c.bytesUntilFull;
    mMgr.setWriteBytes([&room](int fd, const char* data, size_t size) {
      // What still fits is really written, so the file is left cut off as on a full disk. With
      // room 10 and a write of 25, 10 bytes go out, room drops to 0 and the call answers false
      // with ENOSPC. The room is shared by all writes of one DoSave.
      const size_t n = std::min(size, room);
      room -= n;
      if (!SaveFiles::writeAllBytes(fd, data, n)) return false;
      errno = ENOSPC;
      return n == size;
    });
    if (!c.hardLinks) {
      mMgr.setLinkFile([](const fs::path&, const fs::path&) {
        errno = EPERM;
        return false;
      });
    }
    // A folder under the temporary file's name keeps that file from being opened for writing,
    // although the byte budget would do. The folder stays, hence the third name in this case's
    // expected listing.
    if (c.temporaryIsAFolder) fs::create_directories(savePath().string() + ".tmp");
    mLog.clear();
    EXPECT_EQ(mMgr.DoSave(kFile, withCoins(3)), c.saved);
    EXPECT_EQ(logged("SaveDataMgr.DoSave 存档写入失败:"), !c.saved);
    // The backup message belongs to a save that succeeded but left the backup at coins 1. With
    // room for both files the backup reaches 2 and the message must be absent; a failed save logs
    // the other message instead.
    EXPECT_EQ(logged("SaveDataMgr.DoSave 备份写入失败:"), c.saved && c.backup != 2);

    if (!c.saved) {
      EXPECT_EQ(readBytes(savePath()), saved);
    }
    EXPECT_EQ(parsed<GlobalData>(readBytes(savePath())).mCoinCount, c.save);
    EXPECT_EQ(parsed<GlobalData>(readBytes(backupPath())).mCoinCount, c.backup);
    const std::vector<std::string> expected =
        c.temporaryIsAFolder ? std::vector<std::string>{"PlayerData.bak.bytes", "PlayerData.bytes",
                                                        "PlayerData.bytes.tmp"}
                             : std::vector<std::string>{"PlayerData.bak.bytes", "PlayerData.bytes"};
    EXPECT_EQ(fileNames(saveFolder()), expected);
    GlobalData root;
    EXPECT_EQ(mMgr.DoLoad(kFile, root), SaveLoadResult::Loaded);
    EXPECT_EQ(root.mCoinCount, c.save);
  }
}

TEST_F(SaveOnDisk, ATemporaryFileLeftByACrashIsNeverRead) {
  ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(2)));
  Bytes partial = bytesOf(withCoins(3));
  // The leftover is half of a newer save than the one on disk, so any use of it would show as
  // something other than Loaded with 2 coins. The DoSave further down has to get past the same
  // leftover.
  partial.resize(partial.size() / 2);
  writeBytes(savePath().string() + ".tmp", partial);

  GlobalData root;
  EXPECT_EQ(mMgr.DoLoad(kFile, root), SaveLoadResult::Loaded);
  EXPECT_EQ(root.mCoinCount, 2);
  ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(3)));
  EXPECT_EQ(fileNames(saveFolder()),
            (std::vector<std::string>{"PlayerData.bak.bytes", "PlayerData.bytes"}));
  EXPECT_EQ(parsed<GlobalData>(readBytes(savePath())).mCoinCount, 3);
}

// A save's bytes made broken in each way that makes a file broken.
struct Breakage {
  std::string name;
  std::function<void(Bytes&)> apply;
  std::string logged;
};

// The field code sits at index 24: 4 bytes of class count, 16 for the name (a length byte and 15
// letters) and 4 of field count. Registering another class first, or renaming AchievementData,
// moves that index.
std::vector<Breakage> breakages() {
  return {
      {"cut short", [](Bytes& b) { b.pop_back(); }, "数据不足"},
      {"garbage that describes no class", [](Bytes& b) { b.assign(300, char(0xA7)); },
       "存档未描述的类:GlobalData"},
      // The first field description's code: after the class count and "AchievementData" 3.
      {"an unknown field code", [](Bytes& b) { b[4 + 16 + 4] = 0x2A; },
       "SaveDataMgr.doLoad BaseSaveDataType.LoadClassParam dataType为空:"},
      {"a count beyond the bytes left",
       [](Bytes& b) {
         // Low byte first, FF FF FF 7F is 2147483647, the largest Int32. The count stays positive,
         // so a check for negative counts alone would not stop it; it has to be held against the
         // bytes left.
         b[0] = b[1] = b[2] = char(0xFF);
         b[3] = 0x7F;
       },
       "数量超出剩余数据"},
  };
}

TEST_F(SaveOnDisk, ABrokenSaveIsKeptAsideAndTheBackupLoaded) {
  for (const Breakage& broken : breakages()) {
    SCOPED_TRACE(broken.name);
    fs::remove_all(mData);
    ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(1)));
    ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(2)));
    const Bytes backup = readBytes(backupPath());
    Bytes file = readBytes(savePath());
    broken.apply(file);
    writeBytes(savePath(), file);

    mLog.clear();
    GlobalData root;
    EXPECT_EQ(mMgr.DoLoad(kFile, root), SaveLoadResult::LoadedBackup);
    EXPECT_TRUE(root == withCoins(1));
    EXPECT_TRUE(logged("SaveDataMgr.doLoad 存档已损坏:" + savePath().string()));
    EXPECT_TRUE(logged(broken.logged));
    EXPECT_TRUE(logged("SaveDataMgr.doLoad 已读取备份:", LogLevel::Warning));
    // The broken file is moved, not copied: it is gone from the save's path and stands byte for
    // byte under the broken name, so the next DoSave finds nothing there to turn into a backup.
    EXPECT_FALSE(fs::exists(savePath()));
    EXPECT_EQ(readBytes(brokenPath()), file);
    EXPECT_EQ(readBytes(backupPath()), backup);

    // The next save takes the save's place; the backup stays the last good save.
    ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(3)));
    EXPECT_EQ(parsed<GlobalData>(readBytes(savePath())).mCoinCount, 3);
    EXPECT_EQ(readBytes(backupPath()), backup);
  }
}

// A save of no bytes counts as no save: both cases must give the not-found warning, not just the
// backup's contents.
TEST_F(SaveOnDisk, AMissingOrEmptySaveLoadsTheBackup) {
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"missing", [this] { fs::remove(savePath()); }},
      {"empty", [this] { writeBytes(savePath(), {}); }},
  };
  for (const auto& [name, lose] : cases) {
    SCOPED_TRACE(name);
    fs::remove_all(mData);
    ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(1)));
    ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(2)));
    lose();
    mLog.clear();
    GlobalData root;
    EXPECT_EQ(mMgr.DoLoad(kFile, root), SaveLoadResult::LoadedBackup);
    EXPECT_TRUE(root == withCoins(1));
    EXPECT_TRUE(logged("SaveDataMgr.doLoad 未找到文件:Normal/PlayerData", LogLevel::Warning));
  }
}

TEST_F(SaveOnDisk, WithNothingReadableTheGameStartsAfresh) {
  const Bytes garbage(40, char(0x55));
  struct Case {
    std::string name;
    std::optional<Bytes> save, backup;
    SaveLoadResult result;
    std::vector<std::string> filesAfter;
  };
  const std::string aside = brokenPath().filename().string();
  const std::string backupAside = brokenPath("PlayerData.bak").filename().string();
  const std::vector<Case> cases = {
      {"no files", std::nullopt, std::nullopt, SaveLoadResult::NotFound, {}},
      {"both broken", garbage, garbage, SaveLoadResult::Unreadable, {backupAside, aside}},
      {"no save, a broken backup",
       std::nullopt,
       garbage,
       SaveLoadResult::Unreadable,
       {backupAside}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(mData);
    if (c.save) writeBytes(savePath(), *c.save);
    if (c.backup) writeBytes(backupPath(), *c.backup);
    mLog.clear();
    // The root starts with coins 5 instead of its constructed values, so the comparison after
    // DoLoad catches a load that resets or half fills the root before giving up.
    GlobalData root = withCoins(5);
    EXPECT_EQ(mMgr.DoLoad(kFile, root), c.result);
    EXPECT_TRUE(root == withCoins(5));
    EXPECT_EQ(fileNames(saveFolder()), c.filesAfter);
    EXPECT_EQ(logged("存档与备份均无法读取", LogLevel::Warning),
              c.result == SaveLoadResult::Unreadable);
  }
  // Loading creates no file and no folder.
  fs::remove_all(mData);
  GlobalData root;
  mMgr.DoLoad(kFile, root);
  EXPECT_FALSE(fs::exists(mData));
}

TEST_F(SaveOnDisk, BrokenFilesKeptAsideAtTheSameTickGetNamesOfTheirOwn) {
  for (int i = 0; i < 3; ++i) {
    writeBytes(savePath(), {1, 2, 3});
    GlobalData root;
    mMgr.DoLoad(kFile, root);
  }
  // The names are listed in byte order, and '-' (0x2D) sorts before '.' (0x2E), so the name
  // without a number stands last although it is the first one taken.
  EXPECT_EQ(fileNames(saveFolder()),
            (std::vector<std::string>{"PlayerData.broken-" + std::to_string(kTicks) + "-2.bytes",
                                      "PlayerData.broken-" + std::to_string(kTicks) + "-3.bytes",
                                      "PlayerData.broken-" + std::to_string(kTicks) + ".bytes"}));
}

TEST_F(SaveOnDisk, ASaveBrokenSinceItWasLoadedIsNotMadeTheBackup) {
  ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(1)));
  ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(2)));
  const Bytes backup = readBytes(backupPath());
  writeBytes(savePath(), Bytes(20, char(0x33)));
  ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(3)));
  // The backup still holds coins 1. Turning the replaced file into the backup unchecked would put
  // the 20 damaged bytes in place of the last good save.
  EXPECT_EQ(readBytes(backupPath()), backup);
  EXPECT_EQ(readBytes(brokenPath()), Bytes(20, char(0x33)));
  EXPECT_TRUE(logged("SaveDataMgr.DoSave 旧存档已损坏:"));
}

TEST_F(SaveOnDisk, TheThrottleDecidesWhetherASaveIsWritten) {
  std::vector<bool> answers = {false, true};
  size_t asked = 0;
  // at() throws on a third question, so each DoSave may ask just once. The first answer, false,
  // must stop the save before even a folder is made.
  mMgr.setMaySave([&] { return answers.at(asked++); });
  EXPECT_FALSE(mMgr.DoSave(kFile, withCoins(1)));
  EXPECT_FALSE(fs::exists(mData));
  EXPECT_TRUE(mMgr.DoSave(kFile, withCoins(1)));
  EXPECT_EQ(asked, 2u);
  EXPECT_TRUE(fs::exists(savePath()));
}

TEST_F(SaveOnDisk, ClearAllSaveDataDeletesEverySaveFileAndThePreferences) {
  ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(1)));
  ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(2)));
  writeBytes(brokenPath(), {1});
  writeBytes(savePath().string() + ".tmp", {1});
  // A file beside the save folder shows that clearing keeps to the saves and does not empty the
  // folder above them.
  const fs::path other = saveFolder().parent_path() / "Music" / "x.bytes";
  writeBytes(other, {1});
  engine::prefs().setInt("SaveLanguage", 1);

  SaveDataMgr::ClearAllSaveData();
  EXPECT_EQ(fileNames(saveFolder()), std::vector<std::string>{});
  EXPECT_TRUE(fs::exists(other));
  EXPECT_FALSE(engine::prefs().hasKey("SaveLanguage"));
}

}  // namespace
}  // namespace tl::savetest
