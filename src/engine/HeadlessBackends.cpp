/*
 * Stands in for real devices by recording: audio calls update plain fields and per-channel maps,
 * and whether a sound still plays is worked out from the wall clock when asked, with no timer
 * running. Injected input events wait in a queue until the next poll moves them to the caller in
 * order.
 */
#include "engine/HeadlessBackends.h"

#include <algorithm>

#include "engine/AudioClips.h"
#include "engine/Clock.h"

namespace tl::engine {

void HeadlessAudio::playMusic(const AudioClip& clip, bool loop) {
  mMusic = clip.mPath;
  mMusicLoops = loop;
  mMusicPaused = false;
  ++mMusicStarts;
}

void HeadlessAudio::stopMusic() {
  mMusic.clear();
  mMusicPaused = false;
}

void HeadlessAudio::playSound(const AudioClip& clip, int channel, bool loop) {
  // A clip of 1.5 seconds gives one and a half times kTicksPerSecond; the cast drops a leftover
  // fraction of a tick.
  const auto length = static_cast<int64_t>(clip.mSeconds * static_cast<double>(kTicksPerSecond));
  mChannels[channel] = {clip.mPath, loop, wallClock().localTicks() + length};
  mSoundsPlayed.push_back(clip.mPath);
}

// A finished sound keeps its channel entry until stopSound or a new sound, so the end time
// decides, not the entry's presence. At exactly mEndTicks it has ended.
bool HeadlessAudio::isSoundPlaying(int channel) const {
  const Sound* playing = sound(channel);
  return playing && (playing->mLoop || wallClock().localTicks() < playing->mEndTicks);
}

const HeadlessAudio::Sound* HeadlessAudio::sound(int channel) const {
  const auto it = mChannels.find(channel);
  return it == mChannels.end() ? nullptr : &it->second;
}

void HeadlessAudio::setMusicVolume(float volume) {
  mMusicVolume = std::clamp(volume, 0.0f, 1.0f);
}

void HeadlessAudio::setSoundVolume(int channel, float volume) {
  mSoundVolumes[channel] = std::clamp(volume, 0.0f, 1.0f);
}

float HeadlessAudio::soundVolume(int channel) const {
  const auto it = mSoundVolumes.find(channel);
  return it == mSoundVolumes.end() ? 1.0f : it->second;
}

void HeadlessInput::poll(std::vector<InputEvent>& events) {
  for (InputEvent& e : mQueued) events.push_back(std::move(e));
  mQueued.clear();
}

Backends makeHeadlessBackends() {
  return {std::make_unique<HeadlessRenderer>(), std::make_unique<HeadlessAudio>(),
          std::make_unique<HeadlessInput>()};
}

}  // namespace tl::engine
