// Damaged table files: truncated at every length, bit-flipped, random, or with counts far beyond
// their bytes. None may crash, read out of bounds or allocate for a count it cannot hold; the
// pages read before the damage stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "AllocationWatch.h"
#include "TableFixtures.h"

namespace tl {
namespace {

using test::TablesTest;
using test::TestPage;
using S = std::vector<std::string>;
using Rows = std::vector<std::vector<Value>>;

// Mixes scalars, lists, nested lists and references, with absent values beside filled ones, so
// that damage can land in many kinds of count, length and value. The Goods columns name a page the
// file does not have. Reading alone does not report that, which is why SetUp() can demand a log
// without errors.
std::vector<TestPage> samplePages() {
  return {
      TestPage{
          "Mixed",
          {"int", "string", "int[]", "string[][]", "vector3", "Goods"},
          {"id", "name", "list", "groups", "pos", "ref"},
          {{1, "一", std::vector<int32_t>{1, 2, 3}, std::vector<S>{{"a"}, {}}, Vector3{1, 2, 3}, 0},
           {2, "null", Value{}, Value{}, Value{}, -1},
           {3, "三三三", std::vector<int32_t>{9}, std::vector<S>{{"x", "y", "z"}}, Vector3{}, 1}}},
      TestPage{"Lists",
               {"float[]", "string[]", "long", "bool", "vector3[]"},
               {"f", "s", "l", "b", "v"},
               {{std::vector<float>{0.5f}, S{"p", "", "q"}, int64_t(-5), true, Value{}},
                {Value{}, S{"r"}, int64_t(1) << 35, false, std::vector<Vector3>{{1, 1, 1}}}}},
      TestPage{"Nested",
               {"int[][]", "float[][]", "Goods[]", "universal", "short[]", "byte"},
               {"i2", "f2", "refs", "u", "sh", "by"},
               {{std::vector<std::vector<int32_t>>{{1}, {}, {2, 3}}, Value{},
                 std::vector<int32_t>{0, 1}, "text", std::vector<int16_t>{7}, int8_t(-1)},
                {Value{}, std::vector<std::vector<float>>{{1.5f}}, std::vector<int32_t>{2}, "",
                 Value{}, int8_t(3)}}},
  };
}

// Collects the values by column index into plain vectors, which can be compared with == after
// ExcelTools::reset() has emptied the registry.
Rows valuesOf(const ExcelTools::Page& page) {
  Rows rows;
  for (const UniversData& row : page) {
    rows.emplace_back();
    for (int c = 0; c < row.getParamNum(); ++c) rows.back().push_back(row.getValueByIndex(c));
  }
  return rows;
}

class DamagedFile : public TablesTest {
 protected:
  // The expected values are taken from a reading of the undamaged file, not from the values
  // written, because some change on the way: the string "null" loads as none.
  void SetUp() override {
    TablesTest::SetUp();
    mPages = samplePages();
    mFile = test::tableFile(mPages, &mPageEnds);
    readFile("Sample", mFile);
    for (const TestPage& p : mPages)
      mExpected.push_back(valuesOf(*ExcelTools::getPageData(p.name)));
    ASSERT_EQ(errorCount(), 0);
  }
  // Reads the bytes afresh; checks that every page ending at or before `intactUpTo` loaded
  // exactly, and answers how many pages loaded.
  size_t readDamaged(const std::vector<char>& bytes, size_t intactUpTo) {
    // Without the reset a page of the previous round would count as loaded, and without clearing
    // the log its errors would satisfy the caller's checks.
    ExcelTools::reset();
    mLog.clear();
    readFile("Sample", bytes);
    size_t loaded = 0;
    for (size_t k = 0; k < mPages.size(); ++k) {
      const auto* page = ExcelTools::getPageData(mPages[k].name, true);
      if (mPageEnds[k] <= intactUpTo) {
        EXPECT_NE(page, nullptr) << mPages[k].name << " intact up to " << intactUpTo;
        if (page) {
          EXPECT_EQ(valuesOf(*page), mExpected[k]) << mPages[k].name;
        }
      }
      // Pages behind the damage count too but are not compared, since a changed byte may alter a
      // value and still leave the layout readable.
      loaded += page != nullptr;
    }
    return loaded;
  }

  // mPages, mPageEnds and mExpected run in parallel: entry k of each belongs to page k of mFile.
  std::vector<TestPage> mPages;
  std::vector<char> mFile;
  std::vector<size_t> mPageEnds;
  std::vector<Rows> mExpected;
};

TEST_F(DamagedFile, EveryTruncationKeepsTheCompletePagesAndReportsTheRest) {
  // Stops one byte short of the full file, which would load without an error and fail the checks
  // below.
  for (size_t length = 0; length < mFile.size(); ++length) {
    const std::vector<char> cut(mFile.begin(), mFile.begin() + length);
    // With page ends at 100, 150 and 220, a length of 150 would give 2 and a length of 149 only 1.
    const size_t complete = std::count_if(mPageEnds.begin(), mPageEnds.end(),
                                          [&](size_t end) { return end <= length; });
    EXPECT_EQ(readDamaged(cut, length), complete) << "length " << length;
    // Holds even when the cut falls exactly on a page end, because the count at the start still
    // announces all the pages.
    EXPECT_GT(errorCount(), 0) << "length " << length;
    EXPECT_TRUE(logged("Sample")) << "the error names the file, length " << length;
    EXPECT_TRUE(ExcelTools::mIsError);
  }
}

TEST_F(DamagedFile, FlippedBitsNeverHarmThePagesBeforeThem) {
  // The fixed seed makes each run damage the same bits, so a failing round can be repeated.
  std::mt19937 random(20261223);
  for (int round = 0; round < 300; ++round) {
    std::vector<char> bytes = mFile;
    // Leave the page count alone: the pages before the damage must then be read.
    size_t first = bytes.size();
    const int flips = 1 + int(random() % 4);
    for (int i = 0; i < flips; ++i) {
      // Picks an offset from 4 to the last byte, past the four bytes of the page count.
      const size_t at = 4 + random() % (bytes.size() - 4);
      // Picking the same bit twice restores it. Then `first` may lie before the real damage, which
      // demands fewer pages but never a damaged one.
      bytes[at] = char(bytes[at] ^ (1 << (random() % 8)));
      first = std::min(first, at);
    }
    // A page that ends at `first` lies wholly before the changed byte, so it is still required.
    // The number of pages loaded is ignored because it depends on what the flips hit.
    readDamaged(bytes, first);
  }
}

TEST_F(DamagedFile, RandomBytesAfterAGoodPageAreSurvived) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    // The copied page count still announces the pages that were cut off, so the reader goes on
    // into the random tail of 0 to 63 bytes.
    std::vector<char> bytes(mFile.begin(), mFile.begin() + mPageEnds[0]);
    const size_t tail = random() % 64;
    for (size_t i = 0; i < tail; ++i) bytes.push_back(char(random()));
    readDamaged(bytes, mPageEnds[0]);
  }
  for (int round = 0; round < 200; ++round) {
    // Here the page count itself is random, or missing when the length is below four. With 0 as
    // the intact limit no page is demanded; the round only has to return.
    std::vector<char> bytes(random() % 48);
    for (char& b : bytes) b = char(random());
    readDamaged(bytes, 0);
  }
}

TEST_F(DamagedFile, ReferencesOfDamagedFilesResolveWithoutHarm) {
  std::mt19937 random(99);
  for (int round = 0; round < 50; ++round) {
    std::vector<char> bytes = mFile;
    const size_t at = 4 + random() % (bytes.size() - 4);
    bytes[at] = char(random());
    ExcelTools::reset();
    // Goes through the resource folder because references are resolved by ReadAllExcelDatas(), not
    // by reading a single file. There is no expectation: the test passes when all rounds come to
    // their end.
    addTableFile("Sample", bytes);
    ExcelTools::ReadAllExcelDatas();  // the "Goods" references point at no page: reported
  }
}

// ---- counts far beyond the bytes -------------------------------------------------------------

// A file of one page "P" with one row of one column, whose bytes are given from the column
// count on.
std::vector<char> onePage(int32_t rowCount, const std::vector<char>& fromColumnCount) {
  // The row count is written as given, even when the bytes hold no such number of rows.
  // `fromColumnCount` must begin with the four-byte column count.
  BinaryWriter w;
  w.writeInt(1);
  w.writeString("P");
  w.writeInt(rowCount);
  w.writeBytes(fromColumnCount.data(), fromColumnCount.size());
  return w.takeBytes();
}

// Begins with a column count of 1, as onePage() expects. `value` may be no more than a count; the
// zero bytes after it are then all that is left for the elements it announces.
std::vector<char> column(const std::string& type, const std::vector<char>& value) {
  BinaryWriter w;
  w.writeInt(1);
  w.writeString(type);
  w.writeString("c");
  w.writeBytes(value.data(), value.size());
  for (int i = 0; i < 10; ++i) w.writeByte(0);  // ten bytes left
  return w.takeBytes();
}

// The largest int32_t, 2147483647, in the byte order of the file. The tests look for these digits
// in the log.
const std::vector<char> kHuge = {char(0xFF), char(0xFF), char(0xFF), 0x7F};
std::vector<char> operator+(std::vector<char> a, const std::vector<char>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// An outer count of one, so that kOne + kHuge puts the huge count at the first inner list.
const std::vector<char> kOne = {1, 0, 0, 0};

struct HugeCount {
  std::string where;
  std::vector<char> file;
};

class HugeCountFile : public TablesTest, public ::testing::WithParamInterface<HugeCount> {};

TEST_P(HugeCountFile, IsRefusedAtOnce) {
  const HugeCount& c = GetParam();
  // Watched only while the file is read, so that building the case and the messages of the checks
  // are not measured.
  test::watchAllocations(true);
  readFile("Huge", c.file);
  test::watchAllocations(false);
  // The size is checked only where allocations can be watched; the log checks below apply
  // everywhere. Room for 2147483647 ints would take about 8 GB, far above the limit of 4096 bytes.
  if (test::allocationWatchAvailable()) {
    EXPECT_LT(test::largestAllocation(), 4096u) << c.where;
  }
  EXPECT_TRUE(logged("Huge")) << c.where;
  EXPECT_TRUE(logged("2147483647")) << c.where;
  // A page with a refused count is not registered, not even without its rows.
  EXPECT_EQ(ExcelTools::getPageData("P", true), nullptr);
}

// Each case puts the huge count at another depth of the file. For "int[][] inner" the reader
// passes one page, one row, one column with its type and name, and an outer count of 1 before it
// meets it.
INSTANTIATE_TEST_SUITE_P(
    Places, HugeCountFile,
    ::testing::Values(HugeCount{"page count", kHuge + std::vector<char>(10, 0)},
                      HugeCount{"row count", onePage(0x7FFFFFFF, column("int", {}))},
                      HugeCount{"column count", onePage(1, kHuge + std::vector<char>(10, 0))},
                      HugeCount{"int[]", onePage(1, column("int[]", kHuge))},
                      HugeCount{"long[]", onePage(1, column("long[]", kHuge))},
                      HugeCount{"string[]", onePage(1, column("string[]", kHuge))},
                      HugeCount{"reference list", onePage(1, column("Goods[]", kHuge))},
                      HugeCount{"int[][] outer", onePage(1, column("int[][]", kHuge))},
                      HugeCount{"int[][] inner", onePage(1, column("int[][]", kOne + kHuge))},
                      HugeCount{"string[][] outer", onePage(1, column("string[][]", kHuge))},
                      HugeCount{"string[][] inner",
                                onePage(1, column("string[][]", kOne + kHuge))}));

TEST_F(TablesTest, AHugeStringLengthIsRefusedAtOnce) {
  // A string's length is not a four-byte count like the others, so kHuge cannot stand in for it
  // and this case has its own test.
  const std::vector<char> length = {char(0xFF), char(0xFF), char(0xFF), char(0xFF), 0x07};
  test::watchAllocations(true);
  readFile("Huge", onePage(1, column("string", length)));
  test::watchAllocations(false);
  if (test::allocationWatchAvailable()) {
    EXPECT_LT(test::largestAllocation(), 4096u);
  }
  // The refusal is reported as too few bytes, with the row and the column, and not with the number
  // as for the counts above.
  EXPECT_TRUE(logged("ExcelTools.readPage 读取出错! 表格:Huge 表页:P.  共1行 第0行 数据不足!"));
  EXPECT_TRUE(logged("属性名:c"));
}

}  // namespace
}  // namespace tl
