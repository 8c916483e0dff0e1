/*
 * Maps front end names to factories; each successful makeBackends call runs the factory again, so
 * a front end must be registered before it is asked for.
 */
#include "engine/Backends.h"

#include <map>

#include "engine/HeadlessBackends.h"
#include "engine/Log.h"

namespace tl::engine {

namespace {

// The function-local static is built on first use, so even a registration during static
// initialization finds the table ready.
std::map<std::string, std::function<Backends()>, std::less<>>& factories() {
  static std::map<std::string, std::function<Backends()>, std::less<>> table{
      {"none", makeHeadlessBackends}};
  return table;
}

}  // namespace

std::optional<Backends> makeBackends(std::string_view name) {
  auto it = factories().find(name);
  if (it == factories().end()) {
    log(LogLevel::Error, "makeBackends: no front end named \"" + std::string(name) + "\"");
    return std::nullopt;
  }
  return it->second();
}

void registerBackends(std::string name, std::function<Backends()> factory) {
  factories()[std::move(name)] = std::move(factory);
}

}  // namespace tl::engine
