/*
 * Keeps a registry from class name to maker functions and builds objects through it. A class must
 * be registered before createObj asks for it, and registering a name again replaces its makers. An
 * unknown name, an empty maker and a maker that throws a std::exception all end in failed(), which
 * logs and answers nullptr, so callers must test the result.
 */
#include "tables/ReflexTools.h"

#include <exception>

#include "tables/UniversData.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

std::unique_ptr<ReflexObject> failed(std::string_view className, const std::string& error) {
  BaseDebug::printError("ReflexTools.createObj 创建 " + std::string(className) +
                        " 时报错！请检查类型名是否正确，以及是否有默认构造函数！" + error);
  return nullptr;
}

}  // namespace

std::map<std::string, ReflexTools::Makers, std::less<>>& ReflexTools::classes() {
  // A function-local static is built on first use, so registration works even from another file's
  // static initialiser.
  static std::map<std::string, Makers, std::less<>> registry;
  return registry;
}

void ReflexTools::registerClass(std::string className, MakeDefault makeDefault,
                                MakeFromRow makeFromRow) {
  classes()[std::move(className)] = {std::move(makeDefault), std::move(makeFromRow)};
}

void ReflexTools::unregisterClass(std::string_view className) {
  const auto it = classes().find(className);
  if (it != classes().end()) classes().erase(it);
}

bool ReflexTools::hasClass(std::string_view className) {
  return classes().find(className) != classes().end();
}

std::unique_ptr<ReflexObject> ReflexTools::createObj(std::string_view className) {
  const auto it = classes().find(className);
  if (it == classes().end()) return failed(className, "未注册的类型");
  // An empty std::function marks a construction the class lacks; testing it first gives a clear
  // message instead of bad_function_call.
  if (!it->second.makeDefault) return failed(className, "没有无参构造");
  try {
    return it->second.makeDefault();
  } catch (const std::exception& e) {
    return failed(className, e.what());
  }
}

std::unique_ptr<ReflexObject> ReflexTools::createObj(std::string_view className,
                                                     const UniversData& row) {
  const auto it = classes().find(className);
  if (it == classes().end()) return failed(className, "未注册的类型" + row.getFileAndPageStr());
  if (!it->second.makeFromRow) return failed(className, "没有表格行构造" + row.getFileAndPageStr());
  try {
    return it->second.makeFromRow(row);
  } catch (const std::exception& e) {
    return failed(className, e.what() + row.getFileAndPageStr());
  }
}

}  // namespace tl
