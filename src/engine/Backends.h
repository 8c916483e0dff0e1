// The three interfaces through which the engine reaches the device: drawing the scene, playing
// audio and reading input. Each front end (a window, a terminal, none) implements all three; a
// front end is chosen by name. "none" is the headless front end of HeadlessBackends.h and is
// always there; others register themselves with registerBackends.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"

namespace tl::engine {

struct AudioClip;
class Scene;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws the scene; called once per frame after the before-render pass.
  virtual void render(const Scene& scene) = 0;
  // The real screen (or window) in pixels.
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  virtual void setFullScreen(bool fullScreen) = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // One music track at a time; playing another replaces it, from its start.
  virtual void playMusic(const AudioClip& clip, bool loop) = 0;
  virtual void stopMusic() = 0;
  // Pausing keeps the track and its place; resuming goes on from there.
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  // Sound effects play on numbered channels (0 and up) over each other and over the music; a
  // sound played on a busy channel replaces what it played.
  virtual void playSound(const AudioClip& clip, int channel, bool loop) = 0;
  virtual void stopSound(int channel) = 0;
  // Whether the channel still plays: a sound that does not loop ends after its length.
  virtual bool isSoundPlaying(int channel) const = 0;
  // 0 (silent) to 1 (full); values outside are clamped.
  virtual void setMusicVolume(float volume) = 0;
  virtual void setSoundVolume(int channel, float volume) = 0;
};

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Appends what happened since the last poll, in order. Called once at the start of a frame.
  virtual void poll(std::vector<InputEvent>& events) = 0;
};

struct Backends {
  std::unique_ptr<Renderer> mRenderer;
  std::unique_ptr<AudioBackend> mAudio;
  std::unique_ptr<InputBackend> mInput;
};

// Makes a front end's backends by name; nothing (and a logged error) for an unknown name.
std::optional<Backends> makeBackends(std::string_view name);
// Makes a front end known by name (replacing one of the same name).
void registerBackends(std::string name, std::function<Backends()> factory);

}  // namespace tl::engine
