// Audio clips by resource path: "Audio/Music/MainMenu" is Audio/Music/MainMenu.ogg or .wav. The
// index checks a clip's header and leaves decoding to the audio backend.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tl::engine {

class ResourceStore;

enum class AudioFormat { Wav, Ogg };

struct AudioClip {
  std::string mPath;  // the resource path
  std::filesystem::path mFile;
  AudioFormat mFormat = AudioFormat::Wav;
};

// Whether the first bytes of a file are those of the format ("RIFF....WAVE", "OggS").
bool hasAudioHeader(std::span<const char> head, AudioFormat format);

class AudioClips {
 public:
  explicit AudioClips(const ResourceStore& store) : mStore(store) {}

  // The clip at a path; null when there is none (no message) or when its file does not hold
  // what its extension says (logged once, naming the file).
  const AudioClip* clip(std::string_view path);

 private:
  const ResourceStore& mStore;
  std::map<std::string, std::optional<AudioClip>, std::less<>> mClips;
};

}  // namespace tl::engine
