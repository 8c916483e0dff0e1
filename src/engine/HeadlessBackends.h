// The headless front end ("none"): the same renderer, audio and input interfaces with neutral
// answers, for tests and servers. It keeps what it was asked to do so tests can read it, and its
// input backend delivers events injected from outside, through the same poll as a real device.
#pragma once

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

class HeadlessAudio : public AudioBackend {
 public:
  void playMusic(const AudioClip& clip, bool loop) override;
  void stopMusic() override { mMusic.clear(); }
  void playSound(const AudioClip& clip) override;
  void stopSounds() override {}
  void setMusicVolume(float volume) override;
  void setSoundVolume(float volume) override;

  // The resource path of the music playing; empty when none.
  const std::string& music() const { return mMusic; }
  bool musicLoops() const { return mMusicLoops; }
  // Every sound effect played, oldest first.
  const std::vector<std::string>& soundsPlayed() const { return mSoundsPlayed; }
  float musicVolume() const { return mMusicVolume; }
  float soundVolume() const { return mSoundVolume; }

 private:
  std::string mMusic;
  bool mMusicLoops = false;
  std::vector<std::string> mSoundsPlayed;
  float mMusicVolume = 1;
  float mSoundVolume = 1;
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
