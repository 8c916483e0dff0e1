#include "tables/ConstPath.h"

#include <gtest/gtest.h>

#include "engine/DataFolder.h"
#include "engine/Resources.h"

using namespace tl;

namespace {

struct FolderCase {
  std::string folder;
  std::string resourceDir;
  std::string streamAssetsDir;
};

// The folders are joined at call time, so they follow the data folder and the resource root, and
// end in exactly one "/" however the folder was given.
TEST(ConstPath, FoldersFollowTheirBaseAndEndInOneSlash) {
  const std::filesystem::path previousData = engine::dataFolder();
  const std::filesystem::path previousRoot = engine::resources().root();
  const std::vector<FolderCase> cases = {
      {"/tmp/tl", "/tmp/tl/Resources/", "/tmp/tl/"},
      {"/tmp/tl/", "/tmp/tl/Resources/", "/tmp/tl/"},
      {"rel", "rel/Resources/", "rel/"},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.folder);
    engine::setDataFolder(c.folder);
    engine::resources().setRoot(c.folder);
    EXPECT_EQ(ConstPath::RESOURCE_DIR(), c.resourceDir);
    EXPECT_EQ(ConstPath::STREAM_ASSETS_DIR(), c.streamAssetsDir);
  }
  engine::resources().setRoot("");
  EXPECT_EQ(ConstPath::STREAM_ASSETS_DIR(), "./");
  engine::setDataFolder(previousData);
  engine::resources().setRoot(previousRoot);

  EXPECT_TRUE(ConstPath::BASE_DIR().ends_with("/taleloom/"));
}

}  // namespace
