// writeWav: a silent mono 16-bit WAV of a given length, for tests that play clips.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace tl::testing {

inline void writeWav(const std::filesystem::path& file, double seconds) {
  constexpr uint32_t kRate = 8000;
  const auto dataBytes = static_cast<uint32_t>(kRate * seconds) * 2;
  std::string out;
  const auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  const auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<char>(v));
    out.push_back(static_cast<char>(v >> 8));
  };
  out += "RIFF";
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);  // bytes per second
  u16(2);
  u16(16);
  out += "data";
  u32(dataBytes);
  out.append(dataBytes, '\0');
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << out;
}

}  // namespace tl::testing
