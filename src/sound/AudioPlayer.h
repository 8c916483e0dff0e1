// AudioPlayer: one player of SoundMgr, as a device's audio source. It holds at most one clip (a
// player without one is free) and plays it on the running engine's audio, either as the music or
// on an effect channel of its own. With no engine running it plays nothing.
#pragma once

#include <optional>
#include <string_view>

#include "engine/AudioClips.h"

namespace tl {

class AudioPlayer {
 public:
  // The music player.
  AudioPlayer() = default;
  // An effect player on that channel.
  explicit AudioPlayer(int channel) : mChannel(channel) {}

  // The clip held, or null. An effect that does not loop is let go once it has ended.
  const engine::AudioClip* clip() const;
  // The clip's name: the last part of its path ("Click" of "Audio/eff/Click"); empty when free.
  std::string_view clipName() const;
  // Takes the clip (stopping what played before) and its looping; null leaves the player free.
  void setClip(const engine::AudioClip* clip, bool loop);

  // Plays the clip: music that was paused goes on where it was, otherwise it starts from the
  // beginning. Music already playing goes on.
  void play();
  // Music only: keeps the place, so play goes on from it.
  void pause();
  void stop();
  bool isPlaying() const;

  float volume() const { return mVolume; }
  void setVolume(float volume);

 private:
  enum class State { Stopped, Playing, Paused };

  std::optional<engine::AudioClip> mClip;
  bool mLoop = false;
  std::optional<int> mChannel;  // none: the music
  State mState = State::Stopped;
  float mVolume = 1;
};

}  // namespace tl
