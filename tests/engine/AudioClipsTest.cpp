/*
 * Checks the playing time worked out from the head of a WAV file. The cases are assembled from
 * chunks in memory and stop at the data chunk's size, since no samples are needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/AudioClips.h"

namespace tl::engine {
namespace {

// Lowest byte first, as RIFF stores its numbers: 8000 is 0x1F40 and becomes 40 1F 00 00.
std::string u32(uint32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  return out;
}

// "fmt " with only what the length needs: format, channels, rate and the byte rate.
std::string fmtChunk(uint32_t byteRate) {
  return "fmt " + u32(16) + std::string("\1\0\1\0", 4) + u32(8000) + u32(byteRate) +
         std::string("\2\0\x10\0", 4);
}

TEST(WavSeconds, DataSizeOverTheByteRateOfTheFormatBeforeIt) {
  // The RIFF size is left at 0, so the result must not depend on it.
  const std::string riff = "RIFF" + u32(0) + "WAVE";
  const struct {
    const char* what;
    std::string head;
    double seconds;
  } cases[] = {
      {"plain", riff + fmtChunk(16000) + "data" + u32(8000), 0.5},
      {"a chunk of odd size between, padded",
       riff + fmtChunk(16000) + "LIST" + u32(3) + "abc" + std::string(1, '\0') + "data" +
           u32(32000),
       2},
      {"no format before the data", riff + "data" + u32(8000) + fmtChunk(16000), 0},
      {"a byte rate of 0", riff + fmtChunk(0) + "data" + u32(8000), 0},
      {"cut off before the data", riff + fmtChunk(16000) + "da", 0},
      {"a chunk claiming more than there is", riff + "junk" + u32(0xFFFFFFFF) + "data", 0},
      {"only the RIFF header", riff, 0},
  };
  // 8000 / 16000 gives 0.5. The LIST chunk of 3 bytes takes up 4 because of its padding.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(wavSeconds(c.head), c.seconds) << c.what;
}

}  // namespace
}  // namespace tl::engine
