#include "engine/HeadlessBackends.h"

#include <algorithm>

#include "engine/AudioClips.h"

namespace tl::engine {

void HeadlessAudio::playMusic(const AudioClip& clip, bool loop) {
  mMusic = clip.mPath;
  mMusicLoops = loop;
}

void HeadlessAudio::playSound(const AudioClip& clip) {
  mSoundsPlayed.push_back(clip.mPath);
}

void HeadlessAudio::setMusicVolume(float volume) {
  mMusicVolume = std::clamp(volume, 0.0f, 1.0f);
}

void HeadlessAudio::setSoundVolume(float volume) {
  mSoundVolume = std::clamp(volume, 0.0f, 1.0f);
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
