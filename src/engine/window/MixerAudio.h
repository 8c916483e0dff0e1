// The audio of the window front end, on SDL2_mixer: one music track at a time (loaded when it is
// played, freed when another replaces it), sound effects on the mixer's channels of the same
// numbers (loaded on first use and kept; more channels are made when a higher one is asked for),
// and a volume for the music and each channel. When no audio device can be opened it plays
// nothing (logged once).
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>

#include "engine/Backends.h"

namespace tl::engine {

class MixerAudio : public AudioBackend {
 public:
  // Channels made at the start.
  static constexpr int kChannels = 16;

  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Whether a device is open (sound can be heard).
  bool isOpen() const { return mOpen; }

  void playMusic(const AudioClip& clip, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void playSound(const AudioClip& clip, int channel, bool loop) override;
  void stopSound(int channel) override;
  bool isSoundPlaying(int channel) const override;
  void setMusicVolume(float volume) override;
  void setSoundVolume(int channel, float volume) override;

 private:
  // The effect's samples, or null when the clip does not load (logged once).
  Mix_Chunk* chunk(const AudioClip& clip);
  // Whether the channel can be used, making channels up to it when needed.
  bool haveChannel(int channel);

  bool mOpen = false;
  int mChannelCount = 0;
  Mix_Music* mMusic = nullptr;
  std::map<std::string, Mix_Chunk*> mChunks;
};

}  // namespace tl::engine
