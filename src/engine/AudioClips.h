// Audio clips by resource path: "Audio/Music/MainMenu" is Audio/Music/MainMenu.ogg or .wav. The
// index checks a clip's header, reads a WAV clip's length from it and leaves decoding to the
// audio backend.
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
  double mSeconds = 0;  // the length; 0 when the header does not tell (an Ogg clip)
};

// Whether the first bytes of a file are those of the format ("RIFF....WAVE", "OggS").
bool hasAudioHeader(std::span<const char> head, AudioFormat format);
// The length of a WAV file from its first bytes: the "data" chunk's size over the byte rate of
// the "fmt " chunk before it; 0 when the head does not hold both.
double wavSeconds(std::span<const char> head);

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
