// Helpers shared by the engine tests: a component that writes its hooks into a journal, and
// temporary resource folders.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"

namespace tl::engine::testing {

// Hook calls in the order they happened, as "name.hook".
struct Journal {
  std::vector<std::string> mLines;

  // The lines of one hook, in order ("create" → {"A.create", "B.create"}).
  std::vector<std::string> of(std::string_view hook) const {
    std::vector<std::string> out;
    for (const std::string& line : mLines)
      if (line.substr(line.find('.') + 1) == hook) out.push_back(line);
    return out;
  }
};

// Writes every hook into the journal, then runs mAction (if set) with the hook's name.
class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string name) : mJournal(journal), mName(std::move(name)) {}

  std::function<void(std::string_view hook)> mAction;

 protected:
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void fixedUpdate() override { note("fixed"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
  void onApplicationQuit() override { note("quit"); }
  void onBeforeRender() override { note("render"); }

 private:
  void note(const char* hook) {
    mJournal.mLines.push_back(mName + "." + hook);
    if (mAction) mAction(hook);
  }

  Journal& mJournal;
  std::string mName;
};

// A folder of its own under the temporary folder, emptied first.
inline std::filesystem::path freshFolder(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tl_engine_" + name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// The first bytes of a PNG of the given size (signature and IHDR chunk, CRC not checked).
inline std::string pngHeader(uint32_t width, uint32_t height) {
  std::string out("\x89PNG\r\n\x1a\n", 8);
  auto be32 = [&](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
      out.push_back(static_cast<char>((v >> shift) & 0xff));
  };
  be32(13);
  out += "IHDR";
  be32(width);
  be32(height);
  out +=
      std::string("\x08\x06\x00\x00\x00", 5);  // depth, colour type, compression, filter, interlace
  be32(0);                                     // CRC
  return out;
}

}  // namespace tl::engine::testing
