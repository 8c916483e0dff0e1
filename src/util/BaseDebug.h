// The game's three log functions. They write to the engine's log sink while no BaseDebug exists
// or the current one has isDebug set; an error also reaches the current BaseDebug's overlay hook.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tl {

class BaseDebug {
 public:
  // The newest BaseDebug alive becomes the current one.
  BaseDebug();
  virtual ~BaseDebug();
  BaseDebug(const BaseDebug&) = delete;
  BaseDebug& operator=(const BaseDebug&) = delete;

  // Logging on.
  bool isDebug = true;

  static void println(std::string_view message);
  static void printWarning(std::string_view message);
  static void printError(std::string_view message);
  // One error entry of the texts, each followed by a blank; written only when an overlay exists
  // and has isDebug set.
  static void printError(const std::vector<std::string>& messages);
  // The current call stack, one frame per line.
  static std::string GetStack();

  // The current BaseDebug, or none.
  static BaseDebug* current();

 protected:
  // Called for every error written while this is the current BaseDebug (the overlay's list).
  virtual void onError(const std::string& message) { (void)message; }
  // Whether this one shows an overlay (printError of a list writes only then).
  virtual bool hasOverlay() const { return false; }

 private:
  BaseDebug* mPrevious;
};

}  // namespace tl
