/*
 * Plays music, effects and shakes through SoundMgr and checks what reaches a silent audio backend,
 * so no sound device is needed. Each test works on short clips written to a temporary folder and
 * on a clock that it moves by hand, which makes the end of a clip exact. Calls go in through
 * SoundMgr, and results are read both from its players and from the backend's record of sounds,
 * music starts and volumes. The switches for music, effects and shaking live in the shared game
 * data, where SoundMgr reads and writes them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/HeadlessBackends.h"
#include "engine/WavFile.h"
#include "engine/ui/Text.h"
#include "pack/PackFixture.h"
#include "sound/SoundMgr.h"
#include "sound/Vibrano.h"

namespace tl {
namespace {

// The tests wait this long for a clip to end, so the length written to the effect clips and the
// time waited must stay the same value.
constexpr double kEffSeconds = 0.5;

// The game data on the test pack, an engine with the silent audio on a folder of clips (effects
// of half a second, music of two) and a SoundMgr made after the tables.
class SoundMgrTest : public testing::PackFixture {
 protected:
  // The base comes first because mClips is derived from its mData. The clips are written before
  // the engine is made on their folder.
  void SetUp() override {
    PackFixture::SetUp();
    // The suffix makes a folder beside the data folder, not inside it, so TearDown has to remove
    // it itself.
    mClips = mData.string() + "_clips";
    for (const char* name : {"Click", "buy", "GetProps"})
      testing::writeWav(mClips / "Audio/eff" / (name + std::string(".wav")), kEffSeconds);
    for (const char* name : {"MainMenu", "game"})
      testing::writeWav(mClips / "Audio/Music" / (name + std::string(".wav")), 2);
    mEngine = std::make_unique<engine::Engine>(mClips, engine::makeHeadlessBackends());
  }
  // Takes things down in the reverse order of their making: the SoundMgr before the engine it
  // plays on, then the clips, and the base's data last.
  void TearDown() override {
    mSound.reset();
    mEngine.reset();
    std::filesystem::remove_all(mClips);
    PackFixture::TearDown();
  }

  // Made at the first call and not in SetUp, so a test can set the switches in the game data
  // before the SoundMgr exists. After mSound.reset() the next call makes a new one.
  SoundMgr& sound() {
    if (!mSound) mSound = std::make_unique<SoundMgr>();
    return *mSound;
  }
  // The cast to a reference throws std::bad_cast if the engine runs on another backend, so a wrong
  // setup fails here and not in a later check.
  engine::HeadlessAudio& audio() { return dynamic_cast<engine::HeadlessAudio&>(mEngine->audio()); }
  // Moves the fixture's clock without sleeping. The time is cut to whole milliseconds: 0.5 becomes
  // 500.
  void wait(double seconds) { mClock.advanceMs(static_cast<int64_t>(seconds * 1000)); }
  // The clip each effect player holds ("" when free).
  std::vector<std::string> held() {
    std::vector<std::string> names;
    for (const AudioPlayer& player : sound().mAudioEffSources)
      names.emplace_back(player.clipName());
    return names;
  }

  std::filesystem::path mClips;
  std::unique_ptr<engine::Engine> mEngine;
  // Declared after mEngine, so it is also destroyed before it when the fixture goes away.
  std::unique_ptr<SoundMgr> mSound;
};

TEST_F(SoundMgrTest, EachSwitchSilencesItsOwnKindOnly) {
  // One case with everything on, then one for each switch turned off alone, so an effect on a
  // neighbouring kind would show.
  const struct {
    bool music, effects, shake;
  } cases[] = {{true, true, true}, {false, true, true}, {true, false, true}, {true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.music << c.effects << c.shake);
    global().mSoundMusic = c.music;
    global().mSoundEff = c.effects;
    global().mShake = c.shake;
    // A new engine and a new SoundMgr for each case, so that the record of played sounds and the
    // number of players start afresh.
    mEngine = std::make_unique<engine::Engine>(mClips, engine::makeHeadlessBackends());
    mSound.reset();
    // The list of shakes is shared by all cases and keeps growing, so only its increase is
    // compared.
    const size_t shakesBefore = Vibrano::shakes().size();

    sound().PlayBGM("MainMenu");
    sound().PlayEff("Click");
    sound().PlayEff(2);  // "buy" in the page SoundEff
    sound().DoShake(SoundMgr::DefaultShakeMS);

    EXPECT_EQ(audio().music().empty(), !c.music);
    EXPECT_EQ(sound().getBgm().clipName(), "MainMenu") << "kept while music is off";
    const std::vector<std::string> effects = {"Audio/eff/Click", "Audio/eff/buy"};
    EXPECT_EQ(audio().soundsPlayed(), c.effects ? effects : std::vector<std::string>());
    // One player is there from the start. "Click" takes it, and "buy" needs a second because the
    // first is still busy.
    EXPECT_EQ(sound().mAudioEffSources.size(), c.effects ? 2u : 1u) << "no player made while off";
    EXPECT_EQ(Vibrano::shakes().size(), shakesBefore + (c.shake ? 1 : 0));
    if (c.shake) {
      EXPECT_EQ(Vibrano::shakes().back(), SoundMgr::DefaultShakeMS);
    }
  }
}

TEST_F(SoundMgrTest, AnEffectPlayerIsReusedOnceItsClipHasEnded) {
  sound().PlayEff("Click");
  sound().PlayEff("buy");
  sound().PlayEff("GetProps");
  EXPECT_EQ(held(), (std::vector<std::string>{"Click", "buy", "GetProps"}));
  // The channel numbers follow the order of the effect players: channel 0 belongs to
  // mAudioEffSources[0].
  for (int channel = 0; channel < 3; ++channel) EXPECT_TRUE(audio().isSoundPlaying(channel));

  // Waits exactly the clip's length: a clip counts as ended at that moment, not only after it.
  wait(kEffSeconds);
  EXPECT_EQ(held(), (std::vector<std::string>{"", "", ""})) << "free once ended";
  // The first free player is taken, so "buy" moves to player 0 although player 1 played it before.
  sound().PlayEff("buy");
  EXPECT_EQ(held(), (std::vector<std::string>{"buy", "", ""}));
  ASSERT_NE(audio().sound(0), nullptr);
  EXPECT_EQ(audio().sound(0)->mPath, "Audio/eff/buy");
  EXPECT_EQ(sound().getEff("buy"), &sound().mAudioEffSources[0]);
  EXPECT_EQ(sound().getEff("Click"), nullptr);
}

TEST_F(SoundMgrTest, ALoopingEffectKeepsItsPlayerUntilStopped) {
  sound().PlayEff("Click", true);
  // Ten clip lengths, 5 seconds: a clip played once would have ended long before and given its
  // player to "buy".
  wait(10 * kEffSeconds);
  sound().PlayEff("buy", true);
  sound().PlayEff("GetProps");
  EXPECT_EQ(held(), (std::vector<std::string>{"Click", "buy", "GetProps"}));

  sound().stopEff(MaybeText("Click"));
  EXPECT_EQ(held(), (std::vector<std::string>{"", "buy", "GetProps"}));
  EXPECT_FALSE(audio().isSoundPlaying(0));
  sound().stopEff(MaybeText("Click"));  // nothing of that name is left
  // No name given means that every effect is stopped, the looping one and the one played once
  // alike.
  sound().stopEff(std::nullopt);
  EXPECT_EQ(held(), (std::vector<std::string>{"", "", ""}));
  for (int channel = 0; channel < 3; ++channel) EXPECT_FALSE(audio().isSoundPlaying(channel));

  sound().PlayEff(3, true);  // "GetProps"
  sound().stopEff(3);
  EXPECT_EQ(sound().getEff("GetProps"), nullptr);
}

TEST_F(SoundMgrTest, MusicSwitchedOffPausesAndOnGoesOnWhereItWas) {
  sound().PlayBGM("MainMenu");
  EXPECT_EQ(audio().music(), "Audio/Music/MainMenu");
  EXPECT_TRUE(audio().musicLoops());
  sound().setMusic(false);
  EXPECT_FALSE(global().mSoundMusic);
  EXPECT_TRUE(audio().musicPaused());
  sound().startBgm();
  EXPECT_TRUE(audio().musicPaused()) << "startBgm plays only while music is on";
  sound().setMusic(true);
  EXPECT_FALSE(audio().musicPaused());
  // The count of starts tells a resumed track from one begun again, which the paused flag alone
  // cannot show.
  EXPECT_EQ(audio().musicStarts(), 1) << "resumed, not started again";

  sound().stopBgm();
  EXPECT_EQ(audio().music(), "");
  sound().startBgm();
  EXPECT_EQ(audio().music(), "Audio/Music/MainMenu") << "the music player keeps its clip";
  EXPECT_EQ(audio().musicStarts(), 2);
}

TEST_F(SoundMgrTest, MusicGivenWhileOffStartsFromItsBeginningWhenSwitchedOn) {
  sound().PlayBGM("MainMenu");
  sound().setMusic(false);
  // A new clip given while music is off replaces the paused one, so there is no old position left
  // to resume and switching on has to start a track.
  sound().PlayBGM("game");
  EXPECT_EQ(audio().music(), "") << "the old music is gone, the new one not played";
  sound().setMusic(true);
  EXPECT_EQ(audio().music(), "Audio/Music/game");
  EXPECT_FALSE(audio().musicPaused());
  // The first start was "MainMenu", the second "game".
  EXPECT_EQ(audio().musicStarts(), 2);
}

TEST_F(SoundMgrTest, FlippingASwitchWritesWhatTheNextPressDoes) {
  engine::Text& label = mEngine->scene().createNode("Label").addComponent<engine::Text>();
  sound().PlayEff("Click", true);
  sound().setOppositenSound(label);
  EXPECT_FALSE(global().mSoundEff);
  // The label names what the next press will do, not the present state: with effects now off it
  // reads 开 (on).
  EXPECT_EQ(label.text(), "音效\n开");
  EXPECT_EQ(sound().getEff("Click"), nullptr) << "effects off stops them";
  sound().setOppositenSound(label);
  EXPECT_TRUE(global().mSoundEff);
  EXPECT_EQ(label.text(), "音效\n关");

  sound().setOppositenShake(label);
  EXPECT_FALSE(global().mShake);
  EXPECT_EQ(label.text(), "震动\n开");
  sound().setOppositenShake(label);
  EXPECT_TRUE(global().mShake);
  EXPECT_EQ(label.text(), "震动\n关");
}

TEST_F(SoundMgrTest, VolumesReachEveryPlayerAndThoseMadeLater) {
  sound().PlayBGM("game");
  // The music volume is set while the track plays and the effects' volume before any effect has
  // played, so both a running player and later ones are covered.
  sound().setBgmVolume(0.25f);
  sound().setEffVolume(0.5f);
  EXPECT_FLOAT_EQ(audio().musicVolume(), 0.25f);
  sound().PlayEff("Click");
  // "Click" still holds the first player, so this one is made after the volume was set.
  sound().PlayEff("buy");
  EXPECT_FLOAT_EQ(audio().soundVolume(0), 0.5f);
  EXPECT_FLOAT_EQ(audio().soundVolume(1), 0.5f) << "a new player takes the effects' volume";
}

TEST_F(SoundMgrTest, MissingIdsAndClipsAreReportedAndPlayNothing) {
  sound().PlayEff(99);
  EXPECT_TRUE(logged("SoundMgr 音效表无对应id! id:99"));
  sound().PlayEff("Nothing");
  EXPECT_TRUE(logged("加载资源出错，请检查资源path = Resource/Audio/eff/Nothing"));
  // The failed clip leaves the music player empty, so getBgm() is still valid but its clip is
  // null.
  sound().PlayBGM("Nothing");
  EXPECT_TRUE(audio().soundsPlayed().empty());
  EXPECT_EQ(audio().music(), "");
  EXPECT_EQ(sound().getBgm().clip(), nullptr);
}

}  // namespace
}  // namespace tl
