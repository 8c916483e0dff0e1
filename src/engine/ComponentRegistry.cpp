/*
 * Looks classes up by name in an ordered map and works through the factories and setters stored
 * there, so creating a component or setting a field needs no knowledge of its type.
 */
#include "engine/ComponentRegistry.h"

namespace tl::engine {

const ComponentClassInfo* ComponentRegistry::find(std::string_view name) const {
  auto it = mClasses.find(name);
  return it == mClasses.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
  const ComponentClassInfo* info = find(name);
  return info ? info->mFactory() : nullptr;
}

void ComponentRegistry::setField(std::string_view className, Component& component,
                                 std::string_view field, const nlohmann::json& value,
                                 const FieldContext& context) const {
  const ComponentClassInfo* info = find(className);
  if (!info) throw FieldError("unknown component class \"" + std::string(className) + "\"");
  auto it = info->mFields.find(field);
  if (it == info->mFields.end()) throw FieldError("unknown field");
  // The stored setter casts the component to the registered type with no check, so className must
  // name the component's own class or one of its bases.
  it->second(component, value, context);
}

std::vector<std::string> ComponentRegistry::classNames() const {
  std::vector<std::string> out;
  for (const auto& [name, info] : mClasses) out.push_back(name);
  return out;
}

}  // namespace tl::engine
