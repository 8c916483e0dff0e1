// Damaged game data beside a real save: every table file of the shipped content in turn cut short,
// missing, or with a damaged copy beside it, and the configuration script stopped early or
// missing. The player starts twice, plays with the keys that save, pauses and quits; the save and
// its backup must stay byte for byte what they were, and the player must be told on screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/AppMgr.h"
#include "app/AppTestSupport.h"
#include "data/GlobalData.h"
#include "data/GoodsSystem.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "rules/ValueTypes.h"
#include "save/SaveDataMgr.h"
#include "ui/ScreenTestSupport.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using engine::Key;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// The player's files of a data folder: the save and its backup (empty when missing).
struct PlayerFiles {
  std::string mSave;
  std::string mBackup;

  static fs::path folder(const fs::path& dataFolder) {
    return dataFolder / "Resources/SaveFiles/Normal";
  }
  static PlayerFiles of(const fs::path& dataFolder) {
    return {readAll(folder(dataFolder) / "PlayerData.bytes"),
            readAll(folder(dataFolder) / "PlayerData.bak.bytes")};
  }
  void putInto(const fs::path& dataFolder) const {
    if (!mSave.empty()) writeAll(folder(dataFolder) / "PlayerData.bytes", mSave);
    if (!mBackup.empty()) writeAll(folder(dataFolder) / "PlayerData.bak.bytes", mBackup);
  }
  bool operator==(const PlayerFiles&) const = default;
};

// One start of the game on the resources with the player's files; `play` runs once it is up.
// Answers the files when it has ended.
PlayerFiles start(const fs::path& resources, const PlayerFiles& files,
                  const std::function<void(testing::GameDriver&)>& play) {
  std::optional<fs::path> data;
  testing::GameDriver game(resources, [&] {
    data = engine::dataFolder();
    files.putInto(*data);
  });
  play(game);
  game.engine().quit();
  game.step();
  return PlayerFiles::of(game.dataFolder());
}

// What a player does in a start: every way the game saves, each more than five seconds apart.
void playAndSave(testing::GameDriver& game) {
  game.advance(1);
  game.pressKey(Key::Escape);
  game.advance(6);
  game.pressKey(Key::Home);
  game.advance(6);
  game.engine().setApplicationPaused(true);
  game.engine().setApplicationPaused(false);
  game.advance(6);
  SaveDataMgr::Ins().DoSave();  // as the save event of the tables does
  game.advance(6);
}

// A copy of the shipped resources to damage.
fs::path copyOfShipped(const std::string& name) {
  const fs::path dir =
      fs::temp_directory_path() / ("tl_damaged_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(testing::shippedResources(), dir, fs::copy_options::recursive);
  return dir;
}

std::vector<std::string> shippedTableFiles() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(testing::shippedResources() / "Config/Excel")) {
    if (entry.path().extension() == ".bytes") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class DamagedInput : public ::testing::Test {
 protected:
  // A player's save with gold, several heroes and worlds unlocked and goods held, and a backup
  // of the save before it (another gold balance), both written by the game on whole tables.
  static void SetUpTestSuite() {
    const auto build = [](int32_t gold) {
      return [gold](testing::GameDriver&) {
        GlobalData& g = GlobalData::Ins();
        g.Agreet = true;
        g.SetExParamI(GlobalData::GoldID, gold, SetValueTypeEnum::Set);
        int heroes = 0;
        for (auto& [id, hero] : g.GetHeroDic()) hero.mUnLock = ++heroes <= 4;
        int worlds = 0;
        for (auto& [id, world] : g.GetTotalWorlds()) world.mWorldState = ++worlds <= 3 ? 1 : 0;
        int8_t n = 0;
        for (const auto& goods : g.GetGoodsSys().mGoodsList) goods->setNum(++n % 5 + 1);
        mHeroes = heroes;
        mWorlds = worlds;
        mGoods = static_cast<int>(g.GetGoodsSys().mGoodsList.size());
      };
    };
    const PlayerFiles first = start(testing::shippedResources(), {}, build(4000));
    mBefore = start(testing::shippedResources(), first, build(5000));
  }

  static inline PlayerFiles mBefore;
  static inline int mHeroes = 0;
  static inline int mWorlds = 0;
  static inline int mGoods = 0;
};

TEST_F(DamagedInput, TheRealSaveHoldsWhatThePlayerWouldLose) {
  ASSERT_FALSE(mBefore.mSave.empty());
  ASSERT_FALSE(mBefore.mBackup.empty());
  EXPECT_NE(mBefore.mSave, mBefore.mBackup);
  EXPECT_GE(mHeroes, 4);
  EXPECT_GE(mWorlds, 3);
  EXPECT_GT(mGoods, 0);
  // Started on whole tables, the same play writes: the damaged cases below prove something.
  const PlayerFiles after = start(testing::shippedResources(), mBefore, [](auto& game) {
    EXPECT_TRUE(testing::tips(game).empty());
    EXPECT_EQ(GlobalData::Ins().GetGold(), 5000);
    GlobalData::Ins().SetExParamI(GlobalData::GoldID, 1, SetValueTypeEnum::Add);
    playAndSave(game);
  });
  EXPECT_NE(after.mSave, mBefore.mSave);
  EXPECT_EQ(after.mBackup.size(), mBefore.mSave.size());
}

struct Damage {
  std::string what;
  std::function<void(const fs::path& resources)> apply;
  std::string named;  // a part of the prompt; empty: the game loads whole and saves
};

void cut(const fs::path& file, size_t size) {
  std::string bytes = readAll(file);
  bytes.resize(std::min(bytes.size(), size));
  writeAll(file, bytes);
}

std::vector<Damage> damages() {
  std::vector<Damage> out;
  for (const std::string& name : shippedTableFiles()) {
    const std::string file = "Config/Excel/" + name + ".bytes";
    out.push_back({name + ".bytes cut to 10 bytes",
                   [file](const fs::path& r) { cut(r / file, 10); }, name + ".bytes"});
    // Content may come without a language file; every other one holds what the game reads.
    out.push_back({name + ".bytes missing", [file](const fs::path& r) { fs::remove(r / file); },
                   name == "Language" ? "" : "游戏数据未完整读取"});
    // A damaged copy beside the table sorts before it; only the table is read.
    out.push_back({name + ".bak beside " + name + ".bytes",
                   [file, name](const fs::path& r) {
                     const fs::path bak = r / ("Config/Excel/" + name + ".bak");
                     fs::copy_file(r / file, bak);
                     cut(bak, 10);
                   },
                   ""});
  }
  const std::string script = "Config/Config.lua.txt";
  const auto edit = [script](std::function<std::string(std::string)> change) {
    return
        [script, change](const fs::path& r) { writeAll(r / script, change(readAll(r / script))); };
  };
  out.push_back({"Config.lua with a repeated key on line 2", edit([](std::string text) {
                   return "defaultHeroID = 1\ndefaultHeroID = 1\n" + text;
                 }),
                 "Config.lua"});
  out.push_back({"Config.lua with a bad value", edit([](std::string text) {
                   const size_t at = text.find("\nsaveGoodsPage");
                   return text.insert(at + 1, "UpdateDayTime = 5x\n");
                 }),
                 "Config.lua"});
  out.push_back({"Config.lua missing", [script](const fs::path& r) { fs::remove(r / script); },
                 "Config.lua"});
  return out;
}

TEST_F(DamagedInput, TwoStartsOnDamagedDataLeaveTheSaveAndItsBackupAsTheyWereAndTellThePlayer) {
  ASSERT_FALSE(mBefore.mSave.empty());
  for (const Damage& d : damages()) {
    SCOPED_TRACE(d.what);
    const fs::path resources = copyOfShipped("case");
    d.apply(resources);
    PlayerFiles files = mBefore;
    for (int n = 1; n <= 2; ++n) {
      files = start(resources, files, [&](testing::GameDriver& game) {
        const std::vector<std::string> tips = testing::tips(game);
        if (d.named.empty()) {
          EXPECT_TRUE(tips.empty()) << tips.front();
          EXPECT_TRUE(AppMgr::Ins()->maySaveGame());
        } else {
          ASSERT_FALSE(tips.empty()) << "start " << n;
          EXPECT_NE(tips.front().find("本次游戏不会存档"), std::string::npos) << tips.front();
          EXPECT_NE(tips.front().find(d.named), std::string::npos) << tips.front();
          EXPECT_TRUE(game.log().contains("本次运行不写存档"));
        }
        playAndSave(game);
      });
    }
    if (d.named.empty()) {
      // Whole tables: the game saved, and what it saved is what it loaded.
      EXPECT_EQ(files.mSave, mBefore.mSave);
      EXPECT_EQ(files.mBackup, mBefore.mSave);
    } else {
      EXPECT_TRUE(files == mBefore) << "the save or its backup changed";
    }
    fs::remove_all(resources);
  }
}

TEST_F(DamagedInput, AnUnreadableSaveIsKeptAsideAndThePlayerToldWhere) {
  struct Case {
    const char* what;
    PlayerFiles files;
  };
  const std::string garbage(200, 'x');
  const std::vector<Case> cases = {
      {"save and backup broken", {garbage, garbage}},
      {"a broken save without a backup", {garbage, ""}},
      {"a save cut short without a backup",
       {mBefore.mSave.substr(0, mBefore.mSave.size() / 2), ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> tips;
    fs::path folder;
    std::vector<std::string> kept;
    start(testing::shippedResources(), c.files, [&](testing::GameDriver& game) {
      tips = testing::tips(game);
      folder = PlayerFiles::folder(game.dataFolder());
      for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".broken-") != std::string::npos) kept.push_back(readAll(entry.path()));
      }
    });
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_NE(tips[0].find("存档无法读取"), std::string::npos) << tips[0];
    EXPECT_NE(tips[0].find(folder.string()), std::string::npos) << tips[0];
    // Every broken file is there, under its new name.
    std::vector<std::string> broken;
    for (const std::string* bytes : {&c.files.mSave, &c.files.mBackup}) {
      if (!bytes->empty()) broken.push_back(*bytes);
    }
    std::sort(kept.begin(), kept.end());
    std::sort(broken.begin(), broken.end());
    EXPECT_EQ(kept, broken);
  }
  // A save that reads, or none at all, tells nothing.
  for (const PlayerFiles& files : {mBefore, PlayerFiles{}}) {
    start(testing::shippedResources(), files,
          [](testing::GameDriver& game) { EXPECT_TRUE(testing::tips(game).empty()); });
  }
}

}  // namespace
}  // namespace tl
