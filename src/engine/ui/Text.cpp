#include "engine/ui/Text.h"

#include <array>

#include "engine/ComponentRegistry.h"

namespace tl::engine {

namespace {

constexpr std::array<std::string_view, 9> kAlignmentNames = {
    "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

}  // namespace

std::string_view alignmentName(TextAlignment alignment) {
  return kAlignmentNames.at(static_cast<size_t>(alignment));
}

std::optional<TextAlignment> alignmentFromName(std::string_view name) {
  for (size_t i = 0; i < kAlignmentNames.size(); ++i)
    if (kAlignmentNames[i] == name) return static_cast<TextAlignment>(i);
  return std::nullopt;
}

void Text::registerClass(ComponentRegistry& registry) {
  auto c = registry.add<Text>("Text");
  addGraphicFields(c);
  c.field("text", &Text::mText).field("fontSize", &Text::mFontSize);
  c.field("alignment", [](Text& t, const nlohmann::json& v, const FieldContext&) {
    const auto alignment = v.is_string() ? alignmentFromName(v.get<std::string>()) : std::nullopt;
    if (!alignment) throw FieldError("expected an alignment such as \"MiddleCenter\"");
    t.mAlignment = *alignment;
  });
}

}  // namespace tl::engine
