// The signature of the game's web forms, shared by the game and its service: the form's fields
// but "sign", keys sorted byte-wise, each written key=value& (the last "&" kept), the service's
// key appended, and "sign" the lowercase hexadecimal MD5 of that text.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tl {

// The fields of a form in the order they were added.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// The bytes as lowercase hexadecimal, two digits each.
std::string LowerHex(std::string_view bytes);

// Lowercase hexadecimal MD5 (32 characters) of the text's bytes; the empty text for an empty
// input.
std::string MD5String(std::string_view text);

// The text that is signed: every field but "sign", sorted by key, as key=value&, then key.
std::string SignedText(const FormFields& fields, std::string_view key);

// MD5String(SignedText(fields, key)).
std::string FormSign(const FormFields& fields, std::string_view key);

}  // namespace tl
