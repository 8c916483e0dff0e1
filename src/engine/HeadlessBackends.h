// The headless front end ("none"): the same renderer, audio and input interfaces with neutral
// answers, for tests and servers. It keeps what it was asked to do so tests can read it, and its
// input backend delivers events injected from outside, through the same poll as a real device.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Backends.h"

namespace tl::engine {

class HeadlessRenderer : public Renderer {
 public:
  void render(const Scene&) override { ++mFramesRendered; }
  int screenWidth() const override { return 1920; }
  int screenHeight() const override { return 1080; }
  void setFullScreen(bool fullScreen) override { mFullScreen = fullScreen; }

  int framesRendered() const { return mFramesRendered; }
  bool fullScreen() const { return mFullScreen; }

 private:
  int mFramesRendered = 0;
  bool mFullScreen = false;
};

// Plays nothing but keeps the state a device would have. A sound that does not loop ends when its
// clip's length has passed on the wall clock (Clock.h), so a fake clock ends it in tests.
class HeadlessAudio : public AudioBackend {
 public:
  struct Sound {
    std::string mPath;  // the clip's resource path
    bool mLoop = false;
    int64_t mEndTicks = 0;  // when a sound that does not loop has ended
  };

  void playMusic(const AudioClip& clip, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override { mMusicPaused = !mMusic.empty(); }
  void resumeMusic() override { mMusicPaused = false; }
  void playSound(const AudioClip& clip, int channel, bool loop) override;
  void stopSound(int channel) override { mChannels.erase(channel); }
  bool isSoundPlaying(int channel) const override;
  void setMusicVolume(float volume) override;
  void setSoundVolume(int channel, float volume) override;

  // The resource path of the music track; empty when none.
  const std::string& music() const { return mMusic; }
  bool musicLoops() const { return mMusicLoops; }
  bool musicPaused() const { return mMusicPaused; }
  // How often a music track was started from its beginning.
  int musicStarts() const { return mMusicStarts; }
  // What each channel was last given, while it is not stopped; null for a channel never used.
  const Sound* sound(int channel) const;
  // Every sound effect played, oldest first.
  const std::vector<std::string>& soundsPlayed() const { return mSoundsPlayed; }
  float musicVolume() const { return mMusicVolume; }
  // A channel's volume (1 until set).
  float soundVolume(int channel) const;

 private:
  std::string mMusic;
  bool mMusicLoops = false;
  bool mMusicPaused = false;
  int mMusicStarts = 0;
  std::map<int, Sound> mChannels;
  std::map<int, float> mSoundVolumes;
  std::vector<std::string> mSoundsPlayed;
  float mMusicVolume = 1;
};

class HeadlessInput : public InputBackend {
 public:
  void poll(std::vector<InputEvent>& events) override;
  // Queues an event for the next poll.
  void inject(InputEvent event) { mQueued.push_back(std::move(event)); }

 private:
  std::vector<InputEvent> mQueued;
};

Backends makeHeadlessBackends();

}  // namespace tl::engine
