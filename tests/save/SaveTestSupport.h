// Test helpers of the save tests: a data folder, log and clock of their own for every test, a
// fresh manager, and byte helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "save/SaveDataMgr.h"
#include "save/SaveFiles.h"

namespace tl::savetest {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

inline Bytes readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& file, const Bytes& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The file names in a folder, sorted.
inline std::vector<std::string> fileNames(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class SaveTest : public ::testing::Test {
 protected:
  static constexpr std::string_view kFile = SaveDataMgr::PLAYER_DATA;
  // The clock's ticks while a test runs; broken files kept aside carry them in their names.
  static constexpr int64_t kTicks = 638500000000000000;

  void SetUp() override {
    mData =
        fs::temp_directory_path() /
        ("tl_save_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "_" + std::to_string(getpid()));
    fs::remove_all(mData);
    mPreviousData = engine::dataFolder();
    engine::setDataFolder(mData);
    mPreviousClock = engine::setWallClock(&mClock);
  }
  void TearDown() override {
    engine::setWallClock(mPreviousClock);
    engine::setDataFolder(mPreviousData);
    fs::remove_all(mData);
  }

  fs::path savePath() const { return SaveDataMgr::savePath(kFile); }
  fs::path backupPath() const { return SaveFiles::backupPath(savePath()); }
  fs::path saveFolder() const { return savePath().parent_path(); }
  fs::path brokenPath(std::string_view stem = "PlayerData") const {
    return saveFolder() / (std::string(stem) + ".broken-" + std::to_string(kTicks) + ".bytes");
  }

  // The file this build writes for the root, without touching the disk.
  template <class C>
  Bytes bytesOf(SaveDataMgr& mgr, const C& root) {
    mgr.AddToNowClass<C>();
    return mgr.saveBytes(C::saveFields().save(root, mgr.GetNowClassData()));
  }
  template <class C>
  Bytes bytesOf(const C& root) {
    return bytesOf(mMgr, root);
  }
  // A root loaded from a save file of these bytes.
  template <class C>
  C loaded(const Bytes& bytes, SaveLoadResult expected = SaveLoadResult::Loaded) {
    writeBytes(savePath(), bytes);
    C root;
    EXPECT_EQ(mMgr.DoLoad(kFile, root), expected);
    return root;
  }
  template <class C>
  C roundTrip(const C& root) {
    return loaded<C>(bytesOf(root));
  }
  // The root a file's bytes hold; raises for a broken file.
  template <class C>
  C parsed(const Bytes& bytes) {
    mMgr.AddToNowClass<C>();
    SaveSchema history;
    const SaveValue stored =
        SaveDataMgr::loadFile(bytes, "parsed", C::saveFields().name(), history);
    C root;
    C::saveFields().load(root, std::get<SaveObject>(stored.mData), mMgr.GetNowClassData());
    return root;
  }
  bool logged(std::string_view text, engine::LogLevel level = engine::LogLevel::Error) const {
    return mLog.contains(text, level);
  }

  engine::MemoryLogSink mLog;
  engine::ScopedLogSink mScopedLog{mLog};
  engine::FakeClock mClock{kTicks};
  SaveDataMgr mMgr;
  fs::path mData;

 private:
  fs::path mPreviousData;
  engine::Clock* mPreviousClock = nullptr;
};

}  // namespace tl::savetest
