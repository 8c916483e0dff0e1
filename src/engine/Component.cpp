/*
 * Passes a component's requests on to its node's scene and the Dispatcher, and reads its class
 * name from the runtime type. Except for setEnabled, isDestroying and className, these calls need
 * an attached node.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/Dispatcher.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace tl::engine {

Scene& Component::scene() const {
  return mNode->scene();
}

Engine& Component::engine() const {
  return mNode->scene().engine();
}

void Component::setEnabled(bool enabled) {
  if (mEnabled == enabled) return;
  mEnabled = enabled;
  // Before attachment only the flag changes, as there is no node to run on yet.
  if (mNode) Dispatcher::refresh(*this);
}

void Component::destroy() {
  mNode->scene().destroy(*this);
}

bool Component::isDestroying() const {
  return mDestroyRequested || (mNode && mNode->isDestroying());
}

std::string Component::className() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  // The demangled text is malloc'd and ours to free; free accepts the null of a failed call.
  std::free(demangled);
  // Drop the namespaces (but not those inside template arguments).
  const size_t cut = name.rfind("::", name.find('<'));
  // "tl::Box<tl::Item>" becomes "Box<tl::Item>", because the search for "::" starts at the "<" and
  // goes backwards.
  return cut == std::string::npos ? name : name.substr(cut + 2);
}

}  // namespace tl::engine
