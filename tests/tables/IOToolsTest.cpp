/*
 * Exercises the file helpers against real files in a temporary tree: existence checks, listing,
 * deleting, copying, write times, and the lookup of table resources. The fixture points the
 * engine's data folder into that tree, so paths given relative to the resources also resolve
 * there. Several helpers take a flag that changes what they create, delete or overwrite, and the
 * tests call them with both settings. Steps within a test build on each other, because files made
 * or removed earlier decide the later results.
 */
#include "tables/IOTools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TableFixtures.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Prefs.h"
#include "tables/ConstPath.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using test::TablesTest;

class IOToolsTest : public TablesTest {
 protected:
  // The data folder is shared by the whole process, so the old one is remembered before it is
  // replaced and put back in TearDown; otherwise later tests would resolve resources inside this
  // test's tree.
  void SetUp() override {
    TablesTest::SetUp();
    mPreviousData = engine::dataFolder();
    engine::setDataFolder(mRoot / "data");
  }
  void TearDown() override {
    engine::setDataFolder(mPreviousData);
    TablesTest::TearDown();
  }
  // Uses forward slashes on every platform, because the results are compared with path strings
  // returned by IOTools.
  std::string at(const std::string& relative) const { return (mRoot / relative).generic_string(); }
  // Tests use this for paths whose folders do not exist yet, such as tree/sub/b.bytes, and rely on
  // the folders being made along the way.
  void touch(const std::string& relative, const std::string& text = "x") const {
    test::writeBytes(mRoot / relative, std::vector<char>(text.begin(), text.end()));
  }

  fs::path mPreviousData;
};

// With the flag set, a missing folder is created. judgeFileDirExist then answers true, but
// judgeFileExist still answers false, since the folder is made and the file is not. Called with a
// relative path alone, judgeFileExist looks below the resource folder, which is why the same name
// turns true once the file is put there.
TEST_F(IOToolsTest, FoldersAndFilesExist) {
  EXPECT_FALSE(IOTools::judgeFileDirExist(at("a/b/c.txt"), false));
  EXPECT_TRUE(IOTools::judgeFileDirExist(at("a/b/c.txt"), true));
  EXPECT_TRUE(fs::is_directory(at("a/b")));
  EXPECT_FALSE(IOTools::judgeFileExist(at("a/b/c.txt"), false));
  EXPECT_FALSE(IOTools::judgeFileExist(at("d/e.txt"), true));
  EXPECT_TRUE(fs::is_directory(at("d")));
  touch("a/b/c.txt");
  EXPECT_TRUE(IOTools::judgeFileExist(at("a/b/c.txt"), false));

  EXPECT_EQ(ConstPath::RESOURCE_DIR(), at("data/Resources/"));
  EXPECT_FALSE(IOTools::judgeFileExist("SaveFiles/x.bytes"));
  touch("data/Resources/SaveFiles/x.bytes");
  EXPECT_TRUE(IOTools::judgeFileExist("SaveFiles/x.bytes"));
}

TEST_F(IOToolsTest, ListingAndDeletingFilesBelowAFolder) {
  touch("tree/a.bytes");
  touch("tree/a.bytes.meta");
  touch("tree/sub/b.bytes");
  // A missing folder gives no list at all, while an existing folder without files gives an empty
  // one, as the check after the last deletion shows. Callers must test the result before
  // dereferencing it.
  EXPECT_FALSE(IOTools::getFilesInDir(at("none")).has_value());
  EXPECT_EQ(*IOTools::getFilesInDir(at("tree")),
            (std::vector<std::string>{at("tree/a.bytes"), at("tree/a.bytes.meta"),
                                      at("tree/sub/b.bytes")}));

  EXPECT_FALSE(IOTools::deleteAllFiles(at("none"), true));
  // The flag decides whether .meta files go as well: with false they are kept and the call still
  // succeeds. The folder itself remains in both cases.
  EXPECT_TRUE(IOTools::deleteAllFiles(at("tree"), false));
  EXPECT_EQ(*IOTools::getFilesInDir(at("tree")),
            (std::vector<std::string>{at("tree/a.bytes.meta")}));
  EXPECT_TRUE(IOTools::deleteAllFiles(at("tree"), true));
  EXPECT_TRUE(IOTools::getFilesInDir(at("tree"))->empty());

  engine::prefs().setInt("SaveLanguage", 1);
  touch("data/Resources/SaveFiles/Normal/PlayerData.bytes");
  touch("data/Resources/Config/Excel/Kept.bytes");
  // Clears the player's side only: the saved language preference and the files under SaveFiles go,
  // while table files under Config stay.
  IOTools::deleteMemoryFiles();
  EXPECT_FALSE(engine::prefs().hasKey("SaveLanguage"));
  EXPECT_FALSE(fs::exists(at("data/Resources/SaveFiles/Normal/PlayerData.bytes")));
  EXPECT_TRUE(fs::exists(at("data/Resources/Config/Excel/Kept.bytes")));
}

// The search enters subfolders and filters by extension, but "~$Event.xlsx" passes that filter.
// Such names belong to the owner files an office program keeps beside an open workbook, so they
// have to be dropped by their prefix.
TEST_F(IOToolsTest, WorkbooksBelowAFolderAreListedRelativeToIt) {
  touch("books/Goods.xlsx");
  touch("books/world/Event.xlsx");
  touch("books/world/~$Event.xlsx");
  touch("books/notes.txt");
  EXPECT_EQ(IOTools::GetAllFilesInFolder(at("books"), ".xlsx"),
            (std::vector<std::string>{"Goods.xlsx", "world/Event.xlsx"}));
}

// An existing target without the overwrite flag makes the copy return false and leaves the old
// content alone. Missing target folders are created, as for far/away.txt.
TEST_F(IOToolsTest, CopyOverwritesOnlyWhenAsked) {
  touch("src.txt", "new");
  touch("dst.txt", "old");
  EXPECT_FALSE(IOTools::CopyFile(at("src.txt"), at("dst.txt"), false));
  EXPECT_EQ(*engine::readFileBytes(at("dst.txt")), (std::vector<char>{'o', 'l', 'd'}));
  EXPECT_TRUE(IOTools::CopyFile(at("src.txt"), at("dst.txt"), true));
  EXPECT_EQ(*engine::readFileBytes(at("dst.txt")), (std::vector<char>{'n', 'e', 'w'}));
  EXPECT_TRUE(IOTools::CopyFile(at("src.txt"), at("far/away.txt"), false));
}

TEST_F(IOToolsTest, LastWriteTimesAreLocalTicks) {
  touch("t1.txt");
  const int64_t now = engine::SystemClock().localTicks();
  const auto ticks = IOTools::lastWriteTicks(at("t1.txt"));
  ASSERT_TRUE(ticks.has_value());
  // Five seconds cover slow file systems and clocks. Where local time differs from UTC, a missing
  // zone conversion would be off by far more and fail here.
  EXPECT_LE(std::llabs(*ticks - now), 5 * engine::kTicksPerSecond);
  EXPECT_FALSE(IOTools::lastWriteTicks(at("missing")).has_value());

  touch("t2.txt");
  // Both files get the identical time explicitly, as two separate writes could differ slightly.
  // One second of difference already counts as changed, and a missing file never matches.
  const auto when = fs::file_time_type::clock::now() - std::chrono::hours(30);
  fs::last_write_time(at("t1.txt"), when);
  fs::last_write_time(at("t2.txt"), when);
  EXPECT_TRUE(IOTools::JudgeFileSameWriteTime(at("t1.txt"), at("t2.txt")));
  fs::last_write_time(at("t2.txt"), when + std::chrono::seconds(1));
  EXPECT_FALSE(IOTools::JudgeFileSameWriteTime(at("t1.txt"), at("t2.txt")));
  EXPECT_FALSE(IOTools::JudgeFileSameWriteTime(at("t1.txt"), at("missing")));
}

// The remembered time is passed by reference and updated by the call, so asking a second time
// about an unchanged file answers false. A missing file counts as changed but leaves the time at
// 0, so when the file appears later it is still noticed. The log line shows the old time, 0, next
// to the new one.
TEST_F(IOToolsTest, FileChangesAreSeenOnce) {
  int64_t last = 0;
  EXPECT_TRUE(IOTools::JudgeFileChange(at("watched.txt"), last));
  EXPECT_EQ(last, 0);
  touch("watched.txt");
  EXPECT_TRUE(IOTools::JudgeFileChange(at("watched.txt"), last));
  EXPECT_EQ(last, *IOTools::lastWriteTicks(at("watched.txt")));
  EXPECT_TRUE(
      logged("JudgeFileChange " + at("watched.txt") + " saveLast:0 fileMS:" + std::to_string(last),
             LogLevel::Info));
  EXPECT_FALSE(IOTools::JudgeFileChange(at("watched.txt"), last));
}

// An absent text, an empty one and the literal "null" all take the same form in the file, so the
// word "null" cannot be stored as a real text.
TEST_F(IOToolsTest, NoneStringsAreWrittenAsNull) {
  BinaryWriter w;
  IOTools::writeString(w, std::nullopt);
  IOTools::writeString(w, "");
  IOTools::writeString(w, "null");
  IOTools::writeString(w, "文");
  BinaryReader r(w.bytes().data(), w.bytes().size());
  for (int i = 0; i < 3; ++i) {
    const size_t before = r.position();
    EXPECT_FALSE(IOTools::readString(r).has_value());
    EXPECT_EQ(r.position() - before, 5u);  // "null" with its length byte
  }
  EXPECT_EQ(IOTools::readString(r), "文");
}

// Table files are found in subfolders too, but are named without folder or extension: world/B
// becomes "B". Tables therefore need distinct file names even across folders. A single resource
// that does not exist gives a null pointer. getExcelFile places a bare name such as "Goods" in the
// table folder, but uses a full path unchanged.
TEST_F(IOToolsTest, TableResourcesAreNamedByTheirFileName) {
  addTableFile("A", {1, 2});
  addTableFile("world/B", {3});
  const auto files = IOTools::loadAllExcelBytes();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0]->getName(), "A");
  EXPECT_EQ(files[0]->fileType(), FILE_TYPE::TEXT_ASSET);
  EXPECT_EQ(files[0]->getLength(), 2);
  EXPECT_EQ(files[1]->getName(), "B");
  EXPECT_EQ(files[1]->ReadBytes(1), std::vector<char>{3});
  EXPECT_EQ(IOTools::loadBytesFile("Config/Excel/C"), nullptr);

  EXPECT_EQ(IOTools::getExcelFile("Goods", ".bytes", FileMode::OpenOrCreate)->getName(),
            at("data/Resources/Config/Excel/Goods.bytes"));
  EXPECT_EQ(IOTools::getExcelFile(at("plain.bin"), "", FileMode::OpenOrCreate)->getName(),
            at("plain.bin"));
}

}  // namespace
}  // namespace tl
