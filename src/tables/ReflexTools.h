// ReflexTools: objects made by class name. Classes are registered explicitly at start-up with a
// parameterless maker and, for classes built from table rows, a maker from a row.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace tl {

class UniversData;

// The base of every class made by name.
class ReflexObject {
 public:
  virtual ~ReflexObject() = default;
};

class ReflexTools {
 public:
  ReflexTools() = delete;

  using MakeDefault = std::function<std::unique_ptr<ReflexObject>()>;
  using MakeFromRow = std::function<std::unique_ptr<ReflexObject>(const UniversData&)>;

  // Registers (or replaces) a class; either maker may be empty when the class has no such
  // construction.
  static void registerClass(std::string className, MakeDefault makeDefault,
                            MakeFromRow makeFromRow);
  // Registers T with whichever of T() and T(const UniversData&) it has.
  template <class T>
  static void registerClass(std::string className) {
    MakeDefault makeDefault;
    MakeFromRow makeFromRow;
    if constexpr (std::is_default_constructible_v<T>) {
      makeDefault = [] { return std::make_unique<T>(); };
    }
    if constexpr (std::is_constructible_v<T, const UniversData&>) {
      makeFromRow = [](const UniversData& row) { return std::make_unique<T>(row); };
    }
    registerClass(std::move(className), std::move(makeDefault), std::move(makeFromRow));
  }
  static void unregisterClass(std::string_view className);
  static bool hasClass(std::string_view className);

  // A new object made by its parameterless construction. On failure (unknown class, no such
  // construction, or it throws) logs "ReflexTools.createObj 创建 <name> 时报错！请检查类型名是否
  // 正确，以及是否有默认构造函数！" followed by the error text, and answers nullptr.
  static std::unique_ptr<ReflexObject> createObj(std::string_view className);
  // A new object built from a table row; failure as above, the error text naming the row's page.
  static std::unique_ptr<ReflexObject> createObj(std::string_view className,
                                                 const UniversData& row);

 private:
  struct Makers {
    MakeDefault makeDefault;
    MakeFromRow makeFromRow;
  };
  static std::map<std::string, Makers, std::less<>>& classes();
};

}  // namespace tl
