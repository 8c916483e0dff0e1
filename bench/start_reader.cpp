// start_reader RESOURCES: reads into memory the resource files a first headless start of the game
// opens (the configuration script, every table file, the two templates of its first frame and
// the menu music) and does nothing else with them: the baseline of bench_start.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The file's bytes, read whole into memory; false when it cannot be read.
bool readWhole(const fs::path& file, std::vector<char>& bytes) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::error_code ec;
  bytes.resize(static_cast<size_t>(fs::file_size(file, ec)));
  size_t done = 0;
  while (!ec && done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return !ec && done == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: start_reader RESOURCES\n");
    return 2;
  }
  const fs::path root = argv[1];
  std::vector<fs::path> files = {root / "Config/Config.lua.txt", root / "Prefab/AppRoot.json",
                                 root / "Prefab/UI/Window/LoadingUI/PrivacyUI.json",
                                 root / "Audio/Music/MainMenu.wav"};
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(root / "Config/Excel", ec))
    if (entry.path().extension() == ".bytes") files.push_back(entry.path());
  std::vector<char> bytes;
  size_t total = 0;
  for (const fs::path& file : files) {
    if (!readWhole(file, bytes)) {
      std::fprintf(stderr, "start_reader: cannot read %s\n", file.c_str());
      return 1;
    }
    total += bytes.size();
  }
  std::printf("%zu files, %zu bytes\n", files.size(), total);
  return 0;
}
