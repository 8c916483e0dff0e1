// The service's own ids and digests: random uids, generated nicknames, the login key.
#pragma once

#include <string>
#include <string_view>

namespace tl::server {

// 32 lowercase hexadecimal digits from the system's random source.
std::string RandomUid();
// "轮回者" and four random digits.
std::string RandomNickname();
// Lowercase hexadecimal SHA-256 of the text.
std::string Sha256Hex(std::string_view text);

}  // namespace tl::server
