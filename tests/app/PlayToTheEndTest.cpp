// An error that escapes the frames of a game (from its front end) ends the game the normal way:
// logged, the quit save written when the game data is there to save, an exit status of 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/EngineTestSupport.h"
#include "engine/HeadlessBackends.h"
#include "engine/Log.h"
#include "game/GameBuild.h"
#include "game/GameState.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// Throws on its nth call, as a broken front end would.
struct Fault {
  int mAtCall = 0;  // 0: never
  std::function<void()> mThrow;
  int mCalls = 0;
  void call() {
    if (++mCalls == mAtCall) mThrow();
  }
};

class FaultyRenderer : public engine::HeadlessRenderer {
 public:
  explicit FaultyRenderer(Fault& fault) : mFault(fault) {}
  void render(const engine::Scene& scene) override {
    mFault.call();
    HeadlessRenderer::render(scene);
  }

 private:
  Fault& mFault;
};

class FaultyInput : public engine::HeadlessInput {
 public:
  explicit FaultyInput(Fault& fault) : mFault(fault) {}
  void poll(std::vector<engine::InputEvent>& events) override {
    mFault.call();
    HeadlessInput::poll(events);
  }

 private:
  Fault& mFault;
};

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The game on the test pack in a data folder of its own, headless on a fake clock, played for
// some frames through playToTheEnd.
class Game : public ::testing::Test {
 protected:
  Game()
      : mData(engine::testing::freshFolder("play_to_the_end")),
        mPreviousData(engine::dataFolder()),
        mPreviousClock(engine::setWallClock(&mClock)),
        mLogScope(mLog) {
    engine::setDataFolder(mData);
  }
  ~Game() override {
    resetGameState();
    engine::setWallClock(mPreviousClock);
    engine::setDataFolder(mPreviousData);
    fs::remove_all(mData);
  }

  // The exit status; the error, if one stopped the game, in mFailure.
  int play(Fault& renderFault, Fault& inputFault, int frames = 30) {
    engine::Backends backends{std::make_unique<FaultyRenderer>(renderFault),
                              std::make_unique<engine::HeadlessAudio>(),
                              std::make_unique<FaultyInput>(inputFault)};
    engine::Engine game(TL_PACK_RESOURCES, std::move(backends));
    return playToTheEnd(
        game,
        [&] {
          if (!buildGame(game)) return 1;
          for (int frame = 0; game.runFrame(); ++frame) {
            mClock.advanceMs(20);
            if (frame == frames) game.quit();
          }
          return 0;
        },
        mFailure);
  }

  fs::path save() const { return mData / "Resources/SaveFiles/Normal/PlayerData.bytes"; }

  fs::path mData;
  fs::path mPreviousData;
  engine::FakeClock mClock{engine::ticksFromLocalDate(2026, 1, 1, 12)};
  engine::Clock* mPreviousClock;
  engine::MemoryLogSink mLog;
  engine::ScopedLogSink mLogScope;
  std::string mFailure;
};

TEST_F(Game, AnErrorFromTheFrontEndEndsTheGameWithTheQuitSaveOnceTheDataIsRead) {
  struct Case {
    const char* what;
    bool renderer;  // else the input backend
    int atCall;
    std::function<void()> fault;
    std::string failure;
    bool saved;  // else the save from before stays byte for byte
  };
  const std::vector<Case> cases = {
      {"the renderer, a few frames in", true, 5,
       [] { throw std::runtime_error("the view cannot be laid out"); },
       "the view cannot be laid out", true},
      {"the renderer, with no standard error", true, 5, [] { throw 42; },
       "an exception of no known kind", true},
      {"the input backend, before the first frame read the game data", false, 1,
       [] { throw std::runtime_error("the keyboard is gone"); }, "the keyboard is gone", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(mData / "Resources");
    Fault none;
    ASSERT_EQ(play(none, none), 0) << "a first start and its quit";
    ASSERT_TRUE(mFailure.empty());
    const std::string before = bytesOf(save());
    ASSERT_FALSE(before.empty());
    fs::remove(mData / "Resources/SaveFiles/Normal/PlayerData.bak.bytes");
    mLog.clear();

    Fault fault{c.atCall, c.fault};
    EXPECT_EQ(c.renderer ? play(fault, none) : play(none, fault), 1);
    EXPECT_EQ(mFailure, c.failure);
    EXPECT_TRUE(mLog.contains("taleloom: stopped by an error: " + c.failure));
    // A written save keeps the one before as its backup.
    EXPECT_EQ(fs::exists(mData / "Resources/SaveFiles/Normal/PlayerData.bak.bytes"), c.saved);
    EXPECT_TRUE(mLog.contains("程序强制退出 存档后", engine::LogLevel::Warning))
        << "the normal quit path ran";
    if (!c.saved) {
      EXPECT_EQ(bytesOf(save()), before);
    }
  }
}

}  // namespace
}  // namespace tl
