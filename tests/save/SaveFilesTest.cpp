// The save on disk: the previous good save kept as backup, writes that fail halfway or are cut
// short by a crash, broken saves kept aside with the backup loaded instead, the throttle, and
// clearing every save file.
#include <gtest/gtest.h>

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

GlobalData withCoins(int32_t coins) {
  GlobalData g = sampleGlobal();
  g.mCoinCount = coins;
  return g;
}

TEST_F(SaveOnDisk, EachSaveKeepsThePreviousOneAsBackup) {
  ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(1)));
  EXPECT_EQ(fileNames(saveFolder()), std::vector<std::string>{"PlayerData.bytes"});
  for (int32_t coins = 2; coins <= 3; ++coins) {
    ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(coins)));
    EXPECT_EQ(parsed<GlobalData>(readBytes(savePath())).mCoinCount, coins);
    EXPECT_EQ(parsed<GlobalData>(readBytes(backupPath())).mCoinCount, coins - 1);
  }
  EXPECT_EQ(fileNames(saveFolder()),
            (std::vector<std::string>{"PlayerData.bak.bytes", "PlayerData.bytes"}));
  EXPECT_TRUE(logged("SaveDataMgr.DoSave 222 " + savePath().string(), LogLevel::Info));
}

TEST_F(SaveOnDisk, AWriteThatFailsHalfwayLeavesThePreviousSaveLoadable) {
  // Saving writes the backup (the previous save's bytes), then the new save.
  const size_t previous = bytesOf(withCoins(2)).size();
  const size_t next = bytesOf(withCoins(3)).size();
  struct Case {
    std::string name;
    size_t bytesUntilFull;  // the disk takes this many more bytes, then is full
    bool temporaryIsAFolder = false;
  };
  const std::vector<Case> cases = {
      {"full from the start", 0},
      {"full in the backup's first byte", 1},
      {"full halfway through the backup", previous / 2},
      {"full right after the backup", previous},
      {"full halfway through the new save", previous + next / 2},
      {"full before the new save's last byte", previous + next - 1},
      {"the temporary file cannot be made", previous + next, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(mData);
    mMgr.setWriteBytes(SaveFiles::writeAllBytes);
    ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(1)));
    ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(2)));
    const Bytes saved = readBytes(savePath());

    size_t room = c.bytesUntilFull;
    mMgr.setWriteBytes([&room](int fd, const char* data, size_t size) {
      const size_t n = std::min(size, room);
      room -= n;
      if (!SaveFiles::writeAllBytes(fd, data, n)) return false;
      errno = ENOSPC;
      return n == size;
    });
    if (c.temporaryIsAFolder) fs::create_directories(savePath().string() + ".tmp");
    mLog.clear();
    EXPECT_FALSE(mMgr.DoSave(kFile, withCoins(3)));
    EXPECT_TRUE(logged("SaveDataMgr.DoSave 存档写入失败:"));

    EXPECT_EQ(readBytes(savePath()), saved);
    // The backup holds the save before, or the one before that when its own write failed.
    const int32_t backup = parsed<GlobalData>(readBytes(backupPath())).mCoinCount;
    EXPECT_EQ(backup, c.bytesUntilFull >= previous ? 2 : 1);
    const std::vector<std::string> expected =
        c.temporaryIsAFolder ? std::vector<std::string>{"PlayerData.bak.bytes", "PlayerData.bytes",
                                                        "PlayerData.bytes.tmp"}
                             : std::vector<std::string>{"PlayerData.bak.bytes", "PlayerData.bytes"};
    EXPECT_EQ(fileNames(saveFolder()), expected);
    GlobalData root;
    EXPECT_EQ(mMgr.DoLoad(kFile, root), SaveLoadResult::Loaded);
    EXPECT_EQ(root.mCoinCount, 2);
  }
}

TEST_F(SaveOnDisk, ATemporaryFileLeftByACrashIsNeverRead) {
  ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(2)));
  Bytes partial = bytesOf(withCoins(3));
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
    EXPECT_FALSE(fs::exists(savePath()));
    EXPECT_EQ(readBytes(brokenPath()), file);
    EXPECT_EQ(readBytes(backupPath()), backup);

    // The next save takes the save's place; the backup stays the last good save.
    ASSERT_TRUE(mMgr.DoSave(kFile, withCoins(3)));
    EXPECT_EQ(parsed<GlobalData>(readBytes(savePath())).mCoinCount, 3);
    EXPECT_EQ(readBytes(backupPath()), backup);
  }
}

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
  EXPECT_EQ(readBytes(backupPath()), backup);
  EXPECT_EQ(readBytes(brokenPath()), Bytes(20, char(0x33)));
  EXPECT_TRUE(logged("SaveDataMgr.DoSave 旧存档已损坏:"));
}

TEST_F(SaveOnDisk, TheThrottleDecidesWhetherASaveIsWritten) {
  std::vector<bool> answers = {false, true};
  size_t asked = 0;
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
