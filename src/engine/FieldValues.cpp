/*
 * Converts the two text forms of field values that need parsing or lookup, colours and node paths,
 * throwing FieldError on bad input.
 */
#include "engine/FieldValues.h"

namespace tl::engine::detail {

Color parseColorText(const std::string& text) {
  const bool shape = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                     text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!shape)
    throw FieldError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", not \"" + text + "\"");
  // The shape check guarantees two hex digits here, so stoi cannot throw; "80" becomes 128 / 255,
  // about 0.502.
  auto channel = [&](size_t at) {
    return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
  };
  return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

Node* nodeAtPath(const nlohmann::json& v, const FieldContext& context) {
  if (v.is_null()) return nullptr;
  if (!v.is_string()) throw FieldError("expected the path of a node in the template");
  // Without a template root, every path counts as not found; only JSON null yields a null node.
  Node* node = context.mTemplateRoot ? context.mTemplateRoot->find(v.get<std::string>()) : nullptr;
  if (!node) throw FieldError("no node \"" + v.get<std::string>() + "\" in the template");
  return node;
}

}  // namespace tl::engine::detail
