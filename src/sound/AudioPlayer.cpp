/*
 * Tracks its own Stopped, Playing or Paused state and passes changes to the running engine's audio
 * backend, which is looked up on each call because there may be no engine. Whether mChannel is set
 * decides between the effect calls and the music calls.
 */
#include "sound/AudioPlayer.h"

#include "engine/Engine.h"

namespace tl {

namespace {

engine::AudioBackend* audio() {
  engine::Engine* engine = engine::Engine::current();
  return engine ? &engine->audio() : nullptr;
}

}  // namespace

const engine::AudioClip* AudioPlayer::clip() const {
  if (!mClip) return nullptr;
  // A one-shot effect counts as free whenever it isn't sounding, which includes the time between
  // setClip and play; play reads mClip directly and so still finds it.
  if (mChannel && !mLoop && !isPlaying()) return nullptr;
  return &*mClip;
}

std::string_view AudioPlayer::clipName() const {
  const engine::AudioClip* held = clip();
  if (!held) return {};
  const std::string_view path = held->mPath;
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void AudioPlayer::setClip(const engine::AudioClip* clip, bool loop) {
  stop();
  mClip = clip ? std::optional(*clip) : std::nullopt;
  mLoop = loop;
}

void AudioPlayer::play() {
  engine::AudioBackend* backend = audio();
  if (!mClip || !backend) return;
  // An effect is sent to the backend on each call, even while sounding; music already in the
  // Playing state matches no branch and is left alone.
  if (mChannel) {
    backend->playSound(*mClip, *mChannel, mLoop);
  } else if (mState == State::Paused) {
    backend->resumeMusic();
  } else if (mState == State::Stopped) {
    backend->playMusic(*mClip, mLoop);
  }
  mState = State::Playing;
}

void AudioPlayer::pause() {
  engine::AudioBackend* backend = audio();
  if (mChannel || mState != State::Playing || !backend) return;
  backend->pauseMusic();
  mState = State::Paused;
}

void AudioPlayer::stop() {
  if (mState == State::Stopped) return;
  mState = State::Stopped;
  engine::AudioBackend* backend = audio();
  if (!backend) return;
  if (mChannel)
    backend->stopSound(*mChannel);
  else
    backend->stopMusic();
}

bool AudioPlayer::isPlaying() const {
  if (mState != State::Playing) return false;
  // Music counts as playing until pause or stop; the backend isn't asked.
  if (!mChannel) return true;
  const engine::AudioBackend* backend = audio();
  return backend && backend->isSoundPlaying(*mChannel);
}

void AudioPlayer::setVolume(float volume) {
  mVolume = volume;
  engine::AudioBackend* backend = audio();
  if (!backend) return;
  if (mChannel)
    backend->setSoundVolume(*mChannel, volume);
  else
    backend->setMusicVolume(volume);
}

}  // namespace tl
