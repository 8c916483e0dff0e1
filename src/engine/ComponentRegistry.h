// Component classes by name, as templates name them: a factory and the serialized fields of each
// class. A class registers itself once, before templates are loaded:
//
//   registry.add<Text>("Text").field("text", &Text::mText).field("fontSize", &Text::mFontSize);
//   registry.add<MainUI>("MainUI").inherits("BaseWindow").field("mTitle", &MainUI::mTitle);
//
// A field is bound to a member (converted as FieldValues.h says) or to a setter taking the JSON
// value. inherits() copies the fields of a class registered earlier (a base class).
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/FieldValues.h"
#include "engine/Log.h"

namespace tl::engine {

using FieldSetter = std::function<void(Component&, const nlohmann::json&, const FieldContext&)>;

struct ComponentClassInfo {
  std::string mName;
  std::function<std::unique_ptr<Component>()> mFactory;
  std::map<std::string, FieldSetter, std::less<>> mFields;
};

class ComponentRegistry;

// Adds the fields of one registered class.
template <class T>
class ComponentClass {
 public:
  ComponentClass(ComponentRegistry& registry, ComponentClassInfo& info)
      : mRegistry(registry), mInfo(info) {}

  template <class Member, class Owner>
  requires std::is_base_of_v<Owner, T> ComponentClass& field(std::string name,
                                                             Member Owner::*member) {
    mInfo.mFields[std::move(name)] = [member](Component& c, const nlohmann::json& v,
                                              const FieldContext& context) {
      readField(v, static_cast<T&>(c).*member, context);
    };
    return *this;
  }

  ComponentClass& field(std::string name,
                        std::function<void(T&, const nlohmann::json&, const FieldContext&)> set) {
    mInfo.mFields[std::move(name)] = [set = std::move(set)](Component& c, const nlohmann::json& v,
                                                            const FieldContext& context) {
      set(static_cast<T&>(c), v, context);
    };
    return *this;
  }

  // The fields of a class registered before (logged when there is none).
  ComponentClass& inherits(std::string_view baseName);

 private:
  ComponentRegistry& mRegistry;
  ComponentClassInfo& mInfo;
};

class ComponentRegistry {
 public:
  // Registers (or replaces) a class under a name. T must be default-constructible.
  template <class T>
  ComponentClass<T> add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentClassInfo& info = mClasses[name];
    info = {name, [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, {}};
    return ComponentClass<T>(*this, info);
  }

  // Null for an unknown name.
  const ComponentClassInfo* find(std::string_view name) const;
  // A new component of the class, or null for an unknown name.
  std::unique_ptr<Component> create(std::string_view name) const;
  // Sets one serialized field of a component of the class. Throws FieldError for an unknown
  // class or field or a value of the wrong kind.
  void setField(std::string_view className, Component& component, std::string_view field,
                const nlohmann::json& value, const FieldContext& context) const;
  std::vector<std::string> classNames() const;

 private:
  std::map<std::string, ComponentClassInfo, std::less<>> mClasses;
};

template <class T>
ComponentClass<T>& ComponentClass<T>::inherits(std::string_view baseName) {
  if (const ComponentClassInfo* base = mRegistry.find(baseName))
    for (const auto& [name, setter] : base->mFields) mInfo.mFields.emplace(name, setter);
  else
    log(LogLevel::Error, "ComponentRegistry: " + mInfo.mName + " inherits from \"" +
                             std::string(baseName) + "\", which is not registered");
  return *this;
}

}  // namespace tl::engine
