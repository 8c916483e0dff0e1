/*
 * Turns bytes from OpenSSL into printable uids, nicknames and SHA-256 digests; when the random
 * source fails, an exception stops the caller from going on with zeroed bytes.
 */
#include "Ids.h"

#include <fmt/format.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <cstdint>
#include <stdexcept>

#include "util/FormSign.h"

namespace tl::server {
namespace {

template <size_t N>
std::array<unsigned char, N> RandomBytes() {
  std::array<unsigned char, N> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw std::runtime_error("the system's random source failed");
  }
  return bytes;
}

}  // namespace

std::string RandomUid() {
  const auto bytes = RandomBytes<16>();
  return LowerHex({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::string RandomNickname() {
  const auto bytes = RandomBytes<4>();
  // The bytes are joined high byte first: 00 01 E2 40 gives 123456, and so a nickname ending in
  // 3456. With 10000 endings, nicknames can repeat.
  uint32_t value = 0;
  for (unsigned char b : bytes) value = (value << 8) | b;
  return fmt::format("轮回者{:04}", value % 10000);
}

std::string Sha256Hex(std::string_view text) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  return LowerHex({reinterpret_cast<const char*>(digest.data()), digest.size()});
}

}  // namespace tl::server
