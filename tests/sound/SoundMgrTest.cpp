#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pack/PackFixture.h"
#include "sound/SoundMgr.h"

namespace tl {
namespace {

using engine::LogLevel;

class SoundMgrTest : public testing::PackFixture {
 protected:
  // What the silent player said.
  std::vector<std::string> said() const {
    std::vector<std::string> lines;
    for (const auto& e : mLog.entries())
      if (e.level == LogLevel::Info && e.message.starts_with("SoundMgr (silent): "))
        lines.push_back(e.message.substr(std::string_view("SoundMgr (silent): ").size()));
    return lines;
  }
};

TEST_F(SoundMgrTest, EachSwitchSilencesItsOwnKindOnly) {
  struct Case {
    bool music, effects, shake;
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {true,
       true,
       true,
       {"play music Audio/Music/MainMenu", "play effect Audio/eff/Click",
        "play effect Audio/eff/buy", "vibrate 100 ms"}},
      {false,
       true,
       true,
       {"keep music (music off) Audio/Music/MainMenu", "play effect Audio/eff/Click",
        "play effect Audio/eff/buy", "vibrate 100 ms"}},
      {true, false, true, {"play music Audio/Music/MainMenu", "vibrate 100 ms"}},
      {true,
       true,
       false,
       {"play music Audio/Music/MainMenu", "play effect Audio/eff/Click",
        "play effect Audio/eff/buy"}},
  };
  for (const Case& c : cases) {
    global().mSoundMusic = c.music;
    global().mSoundEff = c.effects;
    global().mShake = c.shake;
    mLog.clear();
    SoundMgr sound;
    sound.PlayBGM("MainMenu");
    sound.PlayEff("Click");
    sound.PlayEff(2);  // "buy" in the page SoundEff
    sound.DoShake(SoundMgr::DefaultShakeMS);
    EXPECT_EQ(said(), c.said) << c.music << c.effects << c.shake;
  }
}

TEST_F(SoundMgrTest, MusicKeptWhileOffPlaysWhenSwitchedOnAndPausesWhenSwitchedOff) {
  global().mSoundMusic = false;
  SoundMgr sound;
  sound.PlayBGM("game");
  EXPECT_FALSE(sound.isBgmPlaying());
  sound.setMusic(true);
  EXPECT_TRUE(sound.isBgmPlaying());
  EXPECT_EQ(sound.getBgm(), "Audio/Music/game");
  sound.setMusic(false);
  EXPECT_FALSE(sound.isBgmPlaying());
  EXPECT_FALSE(global().mSoundMusic);
}

TEST_F(SoundMgrTest, AnEffectIdMissingFromTheTableIsReportedAndPlaysNothing) {
  SoundMgr sound;
  mLog.clear();
  sound.PlayEff(99);
  EXPECT_TRUE(logged("SoundMgr 音效表无对应id! id:99"));
  EXPECT_TRUE(said().empty());
}

}  // namespace
}  // namespace tl
