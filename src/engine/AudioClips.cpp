/*
 * Locates a clip's file, checks its first bytes against the format its extension names, and caches
 * the outcome per path, failures included. A WAV clip's length is found by walking the chunk
 * headers in those same bytes.
 */
#include "engine/AudioClips.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace tl::engine {

bool hasAudioHeader(std::span<const char> head, AudioFormat format) {
  switch (format) {
    case AudioFormat::Wav:
      // Bytes 4 to 7 hold the RIFF size and are not compared. The length test comes first to keep
      // both comparisons inside the span.
      return head.size() >= 12 && std::memcmp(head.data(), "RIFF", 4) == 0 &&
             std::memcmp(head.data() + 8, "WAVE", 4) == 0;
    case AudioFormat::Ogg:
      return head.size() >= 4 && std::memcmp(head.data(), "OggS", 4) == 0;
  }
  return false;
}

namespace {

// Little-endian: bytes 44 AC 00 00 (hex) give 44100. The caller must ensure four bytes from at;
// the unsigned char cast stops bytes of 0x80 and above from sign-extending.
uint32_t readU32(std::span<const char> bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i)
    value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return value;
}

// Enough of a WAV file for the chunks before its samples.
constexpr size_t kWavHeadBytes = 4096;

}  // namespace

double wavSeconds(std::span<const char> head) {
  uint32_t byteRate = 0;
  // Chunks follow "RIFF" size "WAVE": an id of 4 bytes, a size of 4, the body padded to even.
  for (size_t at = 12; at + 8 <= head.size();) {
    const std::string_view id(head.data() + at, 4);
    const uint32_t size = readU32(head, at + 4);
    // The body starts at at + 8 and the byte rate lies 8 bytes into it, hence the read at at + 16
    // and the bound of at + 20.
    if (id == "fmt " && size >= 12 && at + 20 <= head.size()) byteRate = readU32(head, at + 16);
    // Only the declared size is needed, so the samples may run past the head: 176400 bytes at
    // 88200 per second give 2 seconds.
    if (id == "data") return byteRate > 0 ? static_cast<double>(size) / byteRate : 0;
    at += 8 + static_cast<size_t>(size) + (size & 1);
  }
  return 0;
}

const AudioClip* AudioClips::clip(std::string_view path) {
  auto it = mClips.find(path);
  if (it == mClips.end()) {
    std::optional<AudioClip> found;
    if (auto file = mStore.locate(path, {".ogg", ".wav"})) {
      const AudioFormat format = file->extension() == ".ogg" ? AudioFormat::Ogg : AudioFormat::Wav;
      const auto head = readFileHead(*file, kWavHeadBytes);
      if (head && hasAudioHeader(*head, format))
        found = AudioClip{std::string(path), *file, format,
                          format == AudioFormat::Wav ? wavSeconds(*head) : 0};
      else
        log(LogLevel::Error, "Audio clip " + file->string() + ": not a " +
                                 (format == AudioFormat::Ogg ? "Ogg" : "WAV") + " file");
    }
    // An empty entry is stored too, so a failed path is neither searched nor logged again, and a
    // file added later goes unnoticed.
    it = mClips.emplace(std::string(path), std::move(found)).first;
  }
  // Map entries do not move and none is erased here, so the pointer holds as long as this
  // AudioClips does.
  return it->second ? &*it->second : nullptr;
}

}  // namespace tl::engine
