#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/AudioClips.h"
#include "engine/Log.h"
#include "engine/window/MixerAudio.h"
#include "window/WindowTestSupport.h"

namespace tl::engine {
namespace {

// A quiet mono 16-bit WAV, long enough to be still playing when the test looks.
void writeWav(const std::filesystem::path& file, int seconds) {
  constexpr uint32_t kRate = 8000;
  const uint32_t dataBytes = kRate * 2 * static_cast<uint32_t>(seconds);
  std::string out;
  const auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  const auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<char>(v));
    out.push_back(static_cast<char>(v >> 8));
  };
  out += "RIFF";
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(dataBytes);
  out.append(dataBytes, '\0');
  std::ofstream(file, std::ios::binary) << out;
}

class Mixer : public ::testing::Test {
 protected:
  Mixer() {
    writeWav(mRoot / "Song.wav", 5);
    writeWav(mRoot / "Other.wav", 5);
    writeWav(mRoot / "Click.wav", 5);
    std::ofstream(mRoot / "Broken.wav") << "RIFF, but not a sound";
  }
  ~Mixer() override { std::filesystem::remove_all(mRoot); }
  AudioClip clip(const std::string& name) const {
    return {"Audio/" + name, mRoot / (name + ".wav"), AudioFormat::Wav};
  }

  std::filesystem::path mRoot = (testing::useNoDisplay(), testing::freshFolder("mixer"));
  MixerAudio mAudio;
};

TEST_F(Mixer, PlaysOneMusicTrackAndEffectsOverIt) {
  ASSERT_TRUE(mAudio.isOpen());
  mAudio.playMusic(clip("Song"), true);
  EXPECT_TRUE(Mix_PlayingMusic());
  mAudio.playMusic(clip("Other"), false);  // replaces it
  EXPECT_TRUE(Mix_PlayingMusic());
  for (int i = 0; i < 3; ++i) mAudio.playSound(clip("Click"));
  EXPECT_EQ(Mix_Playing(-1), 3);
  for (int i = 0; i < MixerAudio::kChannels + 4; ++i) mAudio.playSound(clip("Click"));
  EXPECT_EQ(Mix_Playing(-1), MixerAudio::kChannels) << "effects beyond the channels are dropped";
  mAudio.stopSounds();
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_TRUE(Mix_PlayingMusic());
  mAudio.stopMusic();
  EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(Mixer, VolumesAreClampedToTheMixersRange) {
  const std::pair<float, int> cases[] = {{1, 128}, {0.5f, 64}, {0, 0}, {2, 128}, {-1, 0}};
  for (const auto& [volume, mixer] : cases) {
    SCOPED_TRACE(volume);
    mAudio.setMusicVolume(volume);
    mAudio.setSoundVolume(volume);
    EXPECT_EQ(Mix_VolumeMusic(-1), mixer);
    EXPECT_EQ(Mix_Volume(0, -1), mixer);
    EXPECT_EQ(Mix_Volume(MixerAudio::kChannels - 1, -1), mixer);
  }
}

TEST_F(Mixer, AClipThatDoesNotLoadIsLoggedOnceAndPlaysNothing) {
  MemoryLogSink log;
  ScopedLogSink capture(log);
  mAudio.playSound(clip("Broken"));
  mAudio.playSound(clip("Broken"));
  mAudio.playMusic(clip("Broken"), true);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_FALSE(Mix_PlayingMusic());
  ASSERT_EQ(log.entries().size(), 2u);  // the effect once, the music
  EXPECT_TRUE(log.contains("Broken.wav"));
}

}  // namespace
}  // namespace tl::engine
