#include "engine/AudioClips.h"

#include <cstring>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace tl::engine {

bool hasAudioHeader(std::span<const char> head, AudioFormat format) {
  switch (format) {
    case AudioFormat::Wav:
      return head.size() >= 12 && std::memcmp(head.data(), "RIFF", 4) == 0 &&
             std::memcmp(head.data() + 8, "WAVE", 4) == 0;
    case AudioFormat::Ogg:
      return head.size() >= 4 && std::memcmp(head.data(), "OggS", 4) == 0;
  }
  return false;
}

const AudioClip* AudioClips::clip(std::string_view path) {
  auto it = mClips.find(path);
  if (it == mClips.end()) {
    std::optional<AudioClip> found;
    if (auto file = mStore.locate(path, {".ogg", ".wav"})) {
      const AudioFormat format = file->extension() == ".ogg" ? AudioFormat::Ogg : AudioFormat::Wav;
      const auto head = readFileHead(*file, 12);
      if (head && hasAudioHeader(*head, format))
        found = AudioClip{std::string(path), *file, format};
      else
        log(LogLevel::Error, "Audio clip " + file->string() + ": not a " +
                                 (format == AudioFormat::Ogg ? "Ogg" : "WAV") + " file");
    }
    it = mClips.emplace(std::string(path), std::move(found)).first;
  }
  return it->second ? &*it->second : nullptr;
}

}  // namespace tl::engine
