/*
 * Plays one piece of music at a time and sounds on numbered channels through SDL_mixer. The
 * constructor sets mOpen once; without a device the object stays usable but silent. Music is
 * loaded for each play and freed on stop, while sound samples are cached by clip path until
 * destruction. The channel count grows when a sound or a volume names a higher channel.
 */
#include "engine/window/MixerAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioClips.h"
#include "engine/Log.h"

namespace tl::engine {

namespace {

int mixerVolume(float volume) {
  // MIX_MAX_VOLUME is 128, so 0.5 gives 64; values outside 0 to 1 are clamped.
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudio::MixerAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log(LogLevel::Error, std::string("MixerAudio: no audio (") + SDL_GetError() + "); silent");
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  mOpen = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) == 0;
  if (!mOpen) {
    log(LogLevel::Error,
        std::string("MixerAudio: no audio device (") + Mix_GetError() + "); silent");
    // Undone here because the destructor returns early when mOpen is false.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mChannelCount = Mix_AllocateChannels(kChannels);
}

MixerAudio::~MixerAudio() {
  if (!mOpen) return;
  Mix_HaltMusic();
  // -1 halts every channel, so no sample is still playing when it is freed below.
  Mix_HaltChannel(-1);
  if (mMusic) Mix_FreeMusic(mMusic);
  for (auto& [path, chunk] : mChunks)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::playMusic(const AudioClip& clip, bool loop) {
  if (!mOpen) return;
  // The old music stops even if the new clip then fails to load.
  stopMusic();
  mMusic = Mix_LoadMUS(clip.mFile.c_str());
  if (!mMusic) {
    log(LogLevel::Error, "MixerAudio: cannot play " + clip.mFile.string() + ": " + Mix_GetError());
    return;
  }
  Mix_PlayMusic(mMusic, loop ? -1 : 1);
}

void MixerAudio::stopMusic() {
  if (!mMusic) return;
  Mix_HaltMusic();
  Mix_FreeMusic(mMusic);
  mMusic = nullptr;
}

void MixerAudio::pauseMusic() {
  if (mMusic) Mix_PauseMusic();
}

void MixerAudio::resumeMusic() {
  if (mMusic) Mix_ResumeMusic();
}

void MixerAudio::playSound(const AudioClip& clip, int channel, bool loop) {
  if (!mOpen || !haveChannel(channel)) return;
  // The last argument counts repeats after the first play, so 0 plays once; Mix_PlayMusic counts
  // plays, hence its 1.
  if (Mix_Chunk* samples = chunk(clip)) Mix_PlayChannel(channel, samples, loop ? -1 : 0);
}

void MixerAudio::stopSound(int channel) {
  // Checks the range without haveChannel, so stopping an unused channel does not allocate it.
  if (mOpen && channel >= 0 && channel < mChannelCount) Mix_HaltChannel(channel);
}

bool MixerAudio::isSoundPlaying(int channel) const {
  return mOpen && channel >= 0 && channel < mChannelCount && Mix_Playing(channel) != 0;
}

void MixerAudio::setMusicVolume(float volume) {
  if (mOpen) Mix_VolumeMusic(mixerVolume(volume));
}

void MixerAudio::setSoundVolume(int channel, float volume) {
  if (mOpen && haveChannel(channel)) Mix_Volume(channel, mixerVolume(volume));
}

bool MixerAudio::haveChannel(int channel) {
  if (channel < 0) return false;
  // Channels count from 0, so channel 9 needs 10 of them. The mixer returns the number it now has,
  // which the check below compares.
  if (channel >= mChannelCount) mChannelCount = Mix_AllocateChannels(channel + 1);
  return channel < mChannelCount;
}

Mix_Chunk* MixerAudio::chunk(const AudioClip& clip) {
  if (auto it = mChunks.find(clip.mPath); it != mChunks.end()) return it->second;
  Mix_Chunk* samples = Mix_LoadWAV(clip.mFile.c_str());
  if (!samples)
    log(LogLevel::Error, "MixerAudio: cannot play " + clip.mFile.string() + ": " + Mix_GetError());
  // A failed load is stored as null, so it is logged once and not retried; the destructor skips
  // such entries.
  return mChunks[clip.mPath] = samples;
}

}  // namespace tl::engine
