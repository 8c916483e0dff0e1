// PackFixture: a test with the game data started on the test content pack — the process-wide
// state reset, the pack as the resources, a fresh data folder, a fixed local clock, the
// configuration script, every table, the event registry and then GlobalData.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/BroadcastMgr.h"
#include "app/Singleton.h"
#include "data/GlobalData.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/GameBuild.h"
#include "rules/EventMgr.h"
#include "rules/RulesClasses.h"
#include "save/SaveDataMgr.h"
#include "tables/ExcelTools.h"
#include "tables/IOTools.h"
#include "tables/TxtTools.h"

namespace tl::testing {

class PackFixture : public ::testing::Test {
 protected:
  // 2024-03-05 10:00 local time.
  static inline const int64_t kStartTicks = engine::ticksFromLocalDate(2024, 3, 5, 10);

  void SetUp() override {
    resetProcessState();
    mPreviousRoot = engine::resources().root();
    engine::resources().setRoot(TL_PACK_RESOURCES);
    mPreviousData = engine::dataFolder();
    mData =
        std::filesystem::temp_directory_path() /
        ("tl_pack_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "_" + std::to_string(getpid()));
    std::filesystem::remove_all(mData);
    engine::setDataFolder(mData);
    mPreviousClock = engine::setWallClock(&mClock);
    SaveDataMgr::Ins().setMaySave([] { return true; });

    installPorts();
    loadContent();
  }

  // The configuration script, every table of the resources, the event registry, then GlobalData.
  void loadContent() {
    TxtTools::ReadLuaTxt();
    registerRulesClasses();
    ExcelTools::ReadAllExcelDatas();
    mEvtMgr = std::make_unique<EventMgr>();
    mEvtMgr->Init();
    GlobalData::Ins();
  }

  void TearDown() override {
    resetProcessState();
    engine::setWallClock(mPreviousClock);
    engine::setDataFolder(mPreviousData);
    engine::resources().setRoot(mPreviousRoot);
    std::filesystem::remove_all(mData);
  }

  GlobalData& global() { return GlobalData::Ins(); }
  // Saves, forgets the game data and builds it again from the tables and that save (as a
  // second start of the game does).
  GlobalData& restartGameData() {
    EXPECT_TRUE(SaveDataMgr::Ins().DoSave());
    GlobalData::Release();
    return GlobalData::Ins();
  }
  BroadcastMgr& bus() { return Singleton<BroadcastMgr>::Ins(); }
  bool logged(std::string_view text, engine::LogLevel level = engine::LogLevel::Error) const {
    return mLog.contains(text, level);
  }

  engine::MemoryLogSink mLog;
  engine::ScopedLogSink mScopedLog{mLog};
  engine::FakeClock mClock{kStartTicks};
  std::unique_ptr<EventMgr> mEvtMgr;
  std::filesystem::path mData;

  // The process-wide state as a fresh start finds it.
  void resetProcessState() {
    GlobalData::Release();
    mEvtMgr.reset();
    ExcelTools::reset();
    IOTools::clearAllFiles();
    TxtTools::clear();
    Singleton<BroadcastMgr>::Ins() = BroadcastMgr();
  }

 private:
  std::filesystem::path mPreviousRoot;
  std::filesystem::path mPreviousData;
  engine::Clock* mPreviousClock = nullptr;
};

}  // namespace tl::testing
