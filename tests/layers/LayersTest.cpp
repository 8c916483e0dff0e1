// The folders of src/ stand in layers, and a folder includes only headers of its own layer and
// lower ones. This reads every #include "folder/..." line of src/ and names each one that reaches
// up, so a new upward include fails here rather than in a link order nobody can read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first. main.cpp, directly in src/, stands on top.
const std::map<std::string, int> kLayers = {
    {"engine", 0}, {"util", 0},                    // platform and helpers
    {"tables", 1}, {"save", 1},                    // tables and the save file
    {"app", 2},                                    // the core and its ports
    {"rules", 3},  {"data", 3},                    // the model
    {"run", 4},                                    // the text run
    {"ui", 5},     {"sound", 5}, {"services", 5},  // the front layer
    {"game", 6},   {"story", 6}, {"lint", 6},      // composition root and tools
};
constexpr int kTop = 6;

struct Include {
  std::string mFile;  // relative to src/
  int mLine = 0;
  std::string mFolder;  // the folder the included header is in
};

// The layer of the folder a file of src/ is in ("rules/EventMgr.cpp" → 3, "main.cpp" → top);
// none for a folder the table does not place.
std::optional<int> layerOfFile(const std::string& relative) {
  const size_t slash = relative.find('/');
  if (slash == std::string::npos) return kTop;
  const auto it = kLayers.find(relative.substr(0, slash));
  if (it == kLayers.end()) return std::nullopt;
  return it->second;
}

// Every include of a project header ("folder/Header.h") in text.
std::vector<Include> includesIn(const std::string& file, std::istream& text) {
  static const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z_]+)/)");
  std::vector<Include> found;
  std::string line;
  for (int number = 1; std::getline(text, line); ++number) {
    std::smatch match;
    if (std::regex_search(line, match, include)) found.push_back({file, number, match[1].str()});
  }
  return found;
}

// "file:line includes folder/ (layer a above b)" for each include that reaches a higher layer or
// a folder the table does not place.
std::vector<std::string> violations(const std::vector<Include>& includes) {
  std::vector<std::string> found;
  for (const Include& inc : includes) {
    const std::optional<int> own = layerOfFile(inc.mFile);
    const auto target = kLayers.find(inc.mFolder);
    const std::string where =
        inc.mFile + ":" + std::to_string(inc.mLine) + " includes " + inc.mFolder + "/";
    if (!own) {
      found.push_back(where + " from a folder that has no layer");
    } else if (target == kLayers.end()) {
      found.push_back(where + ", a folder that has no layer");
    } else if (target->second > *own) {
      found.push_back(where + " (layer " + std::to_string(target->second) + " above " +
                      std::to_string(*own) + ")");
    }
  }
  return found;
}

std::vector<Include> includesOfTree(const fs::path& root) {
  std::vector<Include> all;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
      continue;
    std::ifstream text(path);
    const std::vector<Include> found = includesIn(fs::relative(path, root).generic_string(), text);
    all.insert(all.end(), found.begin(), found.end());
  }
  return all;
}

TEST(Layers, NoFolderOfTheSourcesIncludesAHigherLayer) {
  const std::vector<Include> includes = includesOfTree(TL_SOURCE_DIR);
  ASSERT_GT(includes.size(), 500u) << "the sources were not found at " << TL_SOURCE_DIR;
  for (const std::string& violation : violations(includes)) ADD_FAILURE() << violation;
}

TEST(Layers, TheCheckNamesUpwardIncludesAndFoldersWithoutALayer) {
  struct Case {
    const char* file;
    const char* text;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"rules/ShowUIEvt.cpp",
       "#include \"rules/BaseEvent.h\"\n#include \"app/WindowPort.h\"\n",
       {}},
      {"data/Goods.cpp", "#include \"rules/ValueTools.h\"\n", {}},  // the same layer
      {"main.cpp", "#include \"lint/ContentLint.h\"\n", {}},
      {"rules/ShowUIEvt.cpp",
       "#include <string>\n\n  #  include \"ui/BaseUIMgr.h\"\n",
       {"rules/ShowUIEvt.cpp:3 includes ui/ (layer 5 above 3)"}},
      {"app/AppMgr.cpp",
       "#include \"data/GlobalData.h\"\n#include \"game/GameStart.h\"\n",
       {"app/AppMgr.cpp:1 includes data/ (layer 3 above 2)",
        "app/AppMgr.cpp:2 includes game/ (layer 6 above 2)"}},
      {"util/MyTools.cpp",
       "#include \"plugins/Extra.h\"\n",
       {"util/MyTools.cpp:1 includes plugins/, a folder that has no layer"}},
      {"plugins/Extra.cpp",
       "#include \"util/MyTools.h\"\n",
       {"plugins/Extra.cpp:1 includes util/ from a folder that has no layer"}},
  };
  for (const Case& c : cases) {
    std::istringstream text(c.text);
    EXPECT_EQ(violations(includesIn(c.file, text)), c.expected) << c.file << ": " << c.text;
  }
}

}  // namespace
