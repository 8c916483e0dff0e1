/*
 * Signs a list of form fields. FormSign joins two steps: SignedText builds the canonical text from
 * the sorted fields and the key, and MD5String hashes it and hands the raw digest to LowerHex.
 */
#include "util/FormSign.h"

#include <algorithm>
#include <array>

#include <openssl/evp.h>

namespace tl {

std::string LowerHex(std::string_view bytes) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // A char may be signed; without the cast, a byte of 0x80 or more could give a negative index.
    // For 0xAF the two lookups are 10 and 15, giving "af".
    const auto byte = static_cast<unsigned char>(c);
    out += hex[byte >> 4];
    out += hex[byte & 0xf];
  }
  return out;
}

std::string MD5String(std::string_view text) {
  if (text.empty()) return {};
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr) != 1)
    return {};
  return LowerHex({reinterpret_cast<const char*>(digest.data()), length});
}

std::string SignedText(const FormFields& fields, std::string_view key) {
  // Pointers avoid copying the strings and leave the caller's order untouched; they are valid
  // while fields is, which covers this call.
  std::vector<const std::pair<std::string, std::string>*> sorted;
  sorted.reserve(fields.size());
  for (const auto& field : fields)
    if (field.first != "sign") sorted.push_back(&field);
  // std::string's operator< compares as unsigned bytes (char_traits<char>::compare), so the
  // order is byte-wise whatever the sign of char.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto* a, const auto* b) { return a->first < b->first; });
  // Fields b=2, sign=x, a=1 with the key K give "a=1&b=2&K". Repeated keys keep the order they
  // were added in, since the sort is stable, and values are written as they are, without escaping.
  std::string text;
  for (const auto* field : sorted) text += field->first + "=" + field->second + "&";
  text += key;
  return text;
}

std::string FormSign(const FormFields& fields, std::string_view key) {
  return MD5String(SignedText(fields, key));
}

}  // namespace tl
