// The audio of the window front end, on SDL2_mixer: one music track at a time (loaded when it is
// played, freed when another replaces it), sound effects on a pool of mixing channels (loaded on
// first use and kept; one that finds every channel busy is dropped), and a volume for each. When
// no audio device can be opened it plays nothing (logged once).
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>

#include "engine/Backends.h"

namespace tl::engine {

class MixerAudio : public AudioBackend {
 public:
  static constexpr int kChannels = 16;

  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Whether a device is open (sound can be heard).
  bool isOpen() const { return mOpen; }

  void playMusic(const AudioClip& clip, bool loop) override;
  void stopMusic() override;
  void playSound(const AudioClip& clip) override;
  void stopSounds() override;
  void setMusicVolume(float volume) override;
  void setSoundVolume(float volume) override;

 private:
  // The effect's samples, or null when the clip does not load (logged once).
  Mix_Chunk* chunk(const AudioClip& clip);

  bool mOpen = false;
  Mix_Music* mMusic = nullptr;
  std::map<std::string, Mix_Chunk*> mChunks;
};

}  // namespace tl::engine
