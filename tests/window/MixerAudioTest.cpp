#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/AudioClips.h"
#include "engine/Log.h"
#include "engine/WavFile.h"
#include "engine/window/MixerAudio.h"
#include "window/WindowTestSupport.h"

namespace tl::engine {
namespace {

class Mixer : public ::testing::Test {
 protected:
  Mixer() {
    // Long enough to be still playing when the test looks.
    for (const char* name : {"Song", "Other", "Click"})
      tl::testing::writeWav(mRoot / (name + std::string(".wav")), 5);
    std::ofstream(mRoot / "Broken.wav") << "RIFF, but not a sound";
  }
  ~Mixer() override { std::filesystem::remove_all(mRoot); }
  AudioClip clip(const std::string& name) const {
    return {"Audio/" + name, mRoot / (name + ".wav"), AudioFormat::Wav};
  }

  std::filesystem::path mRoot = (testing::useNoDisplay(), testing::freshFolder("mixer"));
  MixerAudio mAudio;
};

TEST_F(Mixer, PlaysOneMusicTrackAndEffectsOnTheirChannels) {
  ASSERT_TRUE(mAudio.isOpen());
  mAudio.playMusic(clip("Song"), true);
  EXPECT_TRUE(Mix_PlayingMusic());
  mAudio.pauseMusic();
  EXPECT_TRUE(Mix_PausedMusic());
  mAudio.resumeMusic();
  EXPECT_FALSE(Mix_PausedMusic());
  mAudio.playMusic(clip("Other"), false);  // replaces it
  EXPECT_TRUE(Mix_PlayingMusic());

  for (int channel = 0; channel < 3; ++channel) mAudio.playSound(clip("Click"), channel, false);
  mAudio.playSound(clip("Click"), 1, true);  // replaces what channel 1 played
  EXPECT_EQ(Mix_Playing(-1), 3);
  mAudio.stopSound(1);
  EXPECT_FALSE(mAudio.isSoundPlaying(1));
  EXPECT_TRUE(mAudio.isSoundPlaying(2));
  mAudio.playSound(clip("Click"), MixerAudio::kChannels + 3, false);
  EXPECT_TRUE(mAudio.isSoundPlaying(MixerAudio::kChannels + 3)) << "more channels are made";
  EXPECT_FALSE(mAudio.isSoundPlaying(MixerAudio::kChannels + 40));
  mAudio.playSound(clip("Click"), -1, false);
  EXPECT_EQ(Mix_Playing(-1), 3) << "no channel below 0";
  EXPECT_TRUE(Mix_PlayingMusic());
  mAudio.stopMusic();
  EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(Mixer, VolumesAreClampedToTheMixersRange) {
  const std::pair<float, int> cases[] = {{1, 128}, {0.5f, 64}, {0, 0}, {2, 128}, {-1, 0}};
  for (const auto& [volume, mixer] : cases) {
    SCOPED_TRACE(volume);
    mAudio.setMusicVolume(volume);
    mAudio.setSoundVolume(2, volume);
    EXPECT_EQ(Mix_VolumeMusic(-1), mixer);
    EXPECT_EQ(Mix_Volume(2, -1), mixer);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME) << "only the channel set";
  }
}

TEST_F(Mixer, AClipThatDoesNotLoadIsLoggedOnceAndPlaysNothing) {
  MemoryLogSink log;
  ScopedLogSink capture(log);
  mAudio.playSound(clip("Broken"), 0, false);
  mAudio.playSound(clip("Broken"), 0, false);
  mAudio.playMusic(clip("Broken"), true);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_FALSE(Mix_PlayingMusic());
  ASSERT_EQ(log.entries().size(), 2u);  // the effect once, the music
  EXPECT_TRUE(log.contains("Broken.wav"));
}

}  // namespace
}  // namespace tl::engine
