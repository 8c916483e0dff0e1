/*
 * Checks the binary table format from both ends: the writer's output is compared with literal
 * bytes, then read back through FileContent, and cell texts are parsed into the same Value type.
 * The parameterised suites each run one body over a table of rows, so covering a new type mostly
 * means adding a row. Reader tests feed hand-made bytes to BinaryReader, where a short or
 * oversized input has to end in EndOfDataError. The last group works on real files below the
 * fixture's root, where written data waits in a writer until Close and open files are shared
 * through IOTools' cache.
 */
#include "tables/FileContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TableFixtures.h"
#include "tables/IOTools.h"
#include "util/Errors.h"

namespace tl {
namespace {

using test::TablesTest;
using Bytes = std::vector<unsigned char>;

// Converts to unsigned char so that bytes from 0x80 up compare equal to literals such as 0xC8; a
// plain char may be signed and would hold -56 instead.
Bytes bytesOf(const std::vector<char>& v) {
  return Bytes(v.begin(), v.end());
}

// Encodes a single value with no page header around it, so the expected bytes in the tests below
// are the value's encoding alone.
Bytes written(const std::string& type, const Value& value) {
  BinaryWriter w;
  FileContent::WriteUData(w, type, value);
  return bytesOf(w.bytes());
}

// ---- byte layout -----------------------------------------------------------------------------

TEST(TableBytes, OnePageOfOneRowIsExactlyTheDocumentedBytes) {
  // One page with one row and two columns. Page, row and column counts are four-byte little-endian
  // integers, while texts carry a length prefix. Column types and names are stored once, before
  // the rows, so the row itself holds just 7 and "ab" with no type marks; a reader has to follow
  // the column types in order to find the next cell.
  const auto file = test::tableFile({{"Hero", {"int", "string"}, {"id", "name"}, {{7, "ab"}}}});
  const Bytes expected = {0x01, 0x00, 0x00, 0x00,                  // one page
                          0x04, 'H',  'e',  'r',  'o',             // page name
                          0x01, 0x00, 0x00, 0x00,                  // one row
                          0x02, 0x00, 0x00, 0x00,                  // two columns
                          0x03, 'i',  'n',  't',  0x02, 'i', 'd',  // "int" id
                          0x06, 's',  't',  'r',  'i',  'n', 'g',
                          0x04, 'n',  'a',  'm',  'e',  // "string" name
                          0x07, 0x00, 0x00, 0x00,       // id
                          0x02, 'a',  'b'};             // name
  EXPECT_EQ(bytesOf(file), expected);
}

// Each length byte holds seven bits, lowest group first, with the top bit set while more follow.
// 127 still fits one byte. 200 is 0x48 plus 1 * 128, giving 0xC8 0x01, and with its 200 characters
// takes 202 bytes. 16384 is 2 to the 14th, so its two low groups are empty and become 0x80 0x80
// before the final 0x01.
TEST(TableBytes, StringLengthsAreSevenBitGroups) {
  EXPECT_EQ(written("string", std::string(127, 'x'))[0], 0x7F);
  const Bytes two = written("string", std::string(200, 'x'));
  ASSERT_EQ(two.size(), 202u);
  EXPECT_EQ(two[0], 0xC8);
  EXPECT_EQ(two[1], 0x01);
  const Bytes three = written("string", std::string(16384, 'x'));
  EXPECT_EQ(Bytes(three.begin(), three.begin() + 3), (Bytes{0x80, 0x80, 0x01}));
}

// Absent arrays are a zero count, an absent vector3 is twelve zero bytes, and an absent or empty
// string is the text "null". A type name outside the standard ones, such as "Goods", is stored as
// a four-byte integer, and its value may arrive as text: "3" becomes 3 0 0 0 and "-1" becomes four
// 0xFF bytes.
TEST(TableBytes, AbsentValuesHaveFixedEncodings) {
  EXPECT_EQ(written("int[]", Value{}), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(written("int[][]", Value{}), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(written("string", Value{}), (Bytes{4, 'n', 'u', 'l', 'l'}));
  EXPECT_EQ(written("string", std::string()), (Bytes{4, 'n', 'u', 'l', 'l'}));
  EXPECT_EQ(written("vector3", Value{}), Bytes(12, 0));
  EXPECT_EQ(written("Goods", std::string("3")), (Bytes{3, 0, 0, 0}));
  EXPECT_EQ(written("Goods", std::string("-1")), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(written("Goods[]", std::vector<int32_t>{2, 5}),
            (Bytes{2, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0}));
  EXPECT_EQ(written("Goods[]", Value{}), (Bytes{0, 0, 0, 0}));
}

// ---- every type through writer and reader ----------------------------------------------------

struct RoundTrip {
  std::string type;
  Value written;
  // Kept apart from the written value because some inputs share one encoding and cannot be told
  // apart afterwards: an empty string, for example, reads back as an empty Value.
  Value read;
};

using S = std::vector<std::string>;

class TypeRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// The integer written after the value catches a reader that takes too few or too many bytes, even
// when the value itself happens to compare equal. The value must therefore be read before the
// trailing integer.
TEST_P(TypeRoundTrip, ReadsBackAsTheFormatSays) {
  const RoundTrip& c = GetParam();
  BinaryWriter w;
  FileContent::WriteUData(w, c.type, c.written);
  w.writeInt(0x5EED);  // what follows must be found where it was written
  FileContent file("one", w.takeBytes());
  EXPECT_EQ(file.read(c.type), c.read) << c.type << " " << valueText(c.written);
  EXPECT_EQ(file.readInt(), 0x5EED);
}

// Rows whose two values differ show what the format does not keep. A "null" or empty string and an
// empty one-dimensional array come back as an empty Value, an absent vector3 comes back as zeros,
// and a universal 12 comes back as the text "12". Inside arrays nothing is folded: string elements
// "" and "null" survive as written, and the empty inner list in {{1, 2}, {}, {3}} stays an empty
// list.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, TypeRoundTrip,
    ::testing::Values(
        RoundTrip{"bool", true, true}, RoundTrip{"bool", false, false},
        RoundTrip{"byte", int8_t(-5), int8_t(-5)}, RoundTrip{"short", int16_t(-300), int16_t(-300)},
        RoundTrip{"int", 123456, 123456}, RoundTrip{"long", int64_t(1) << 40, int64_t(1) << 40},
        RoundTrip{"float", 1.5f, 1.5f}, RoundTrip{"string", "文本", "文本"},
        RoundTrip{"string", "null", Value{}}, RoundTrip{"string", "", Value{}},
        RoundTrip{"string", Value{}, Value{}},
        RoundTrip{"vector3", Vector3{1, -2, 3.5f}, Vector3{1, -2, 3.5f}},
        RoundTrip{"vector3", Value{}, Vector3{}}, RoundTrip{"universal", "abc", "abc"},
        RoundTrip{"universal", 12, "12"},
        RoundTrip{"bool[]", std::vector<bool>{true, false, true},
                  std::vector<bool>{true, false, true}},
        RoundTrip{"bool[]", std::vector<bool>{}, Value{}},
        RoundTrip{"byte[]", std::vector<int8_t>{-1, 2}, std::vector<int8_t>{-1, 2}},
        RoundTrip{"short[]", std::vector<int16_t>{-1, 300}, std::vector<int16_t>{-1, 300}},
        RoundTrip{"int[]", std::vector<int32_t>{1, -2, 3}, std::vector<int32_t>{1, -2, 3}},
        RoundTrip{"int[]", Value{}, Value{}},
        RoundTrip{"long[]", std::vector<int64_t>{-(int64_t(1) << 50)},
                  std::vector<int64_t>{-(int64_t(1) << 50)}},
        RoundTrip{"float[]", std::vector<float>{0.25f, -8}, std::vector<float>{0.25f, -8}},
        RoundTrip{"string[]", S{"a", "", "null"}, S{"a", "", "null"}},
        RoundTrip{"string[]", Value{}, Value{}},
        RoundTrip{"vector3[]", std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}},
                  std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}}},
        RoundTrip{"universal[]", "x|y", "x|y"}, RoundTrip{"universal[]", "null", Value{}},
        RoundTrip{"int[][]", std::vector<std::vector<int32_t>>{{1, 2}, {}, {3}},
                  std::vector<std::vector<int32_t>>{{1, 2}, {}, {3}}},
        RoundTrip{"int[][]", Value{}, Value{}},
        RoundTrip{"float[][]", std::vector<std::vector<float>>{{}, {0.5f}},
                  std::vector<std::vector<float>>{{}, {0.5f}}},
        RoundTrip{"string[][]", std::vector<S>{{"a", "null"}, {}},
                  std::vector<S>{{"a", "null"}, {}}},
        RoundTrip{"Goods", 3, 3}, RoundTrip{"Goods", "-1", -1},
        RoundTrip{"Goods[]", std::vector<int32_t>{0, -1, 9}, std::vector<int32_t>{0, -1, 9}},
        RoundTrip{"Goods[]", std::vector<int32_t>{}, Value{}},
        RoundTrip{"Goods[]", Value{}, Value{}}));

// ---- values that cannot be written -----------------------------------------------------------

struct BadWrite {
  std::string type;
  Value value;
  std::string message;
};

// Uses WithParamInterface rather than TestWithParam because TablesTest already brings the test
// base class, and its log check is needed here.
class UnwritableValue : public TablesTest, public ::testing::WithParamInterface<BadWrite> {};

// A refused value has to do two things: raise TableWriteError for the caller and leave a log line
// naming the type and the content.
TEST_P(UnwritableValue, IsLoggedAndRaised) {
  const BadWrite& c = GetParam();
  BinaryWriter w;
  EXPECT_THROW(FileContent::WriteUData(w, c.type, c.value), TableWriteError);
  EXPECT_TRUE(logged(c.message)) << c.message;
}

// "Goods" accepts text only when it is a whole number, so "null" and "3.5" fail, and "Goods[]"
// does not split "1|2" into elements. Standard types do not convert at all: "int" given the text
// "12" is a mismatch, as is a float list given to "int[]". Some rows hold just the part of the
// message that identifies the type and content.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableValue,
    ::testing::Values(
        BadWrite{
            "Goods", "null",
            "FileContent.WriteUData 当表格内容类型为其他表页时出错! 表页名字:Goods 属性内容:null"},
        BadWrite{"Goods", "3.5", "表页名字:Goods 属性内容:3.5"},
        BadWrite{"Goods[]", "1|2", "表页名字:Goods[] 属性内容:1|2"},
        BadWrite{"universal", Value{}, "FileContent.WriteUData 内容为空! 类型:universal"},
        BadWrite{"int", "12", "FileContent.WriteUData 内容与类型不符! 类型:int 属性内容:12"},
        BadWrite{"int[]", std::vector<float>{1}, "类型:int[]"}));

// ---- cell texts ------------------------------------------------------------------------------

struct Cell {
  std::string type;
  // No value stands for a cell that is not there, which is a separate input from an empty text.
  std::optional<std::string> text;
  Value value;  // ignored when the text must not parse
  // Rows that must fail set this to false and have to supply a text, because the failure branch
  // dereferences it for its message.
  bool parses = true;
};

class CellText : public ::testing::TestWithParam<Cell> {};

// The failing branch returns early, since there is no parsed value to compare once ParseError is
// expected.
TEST_P(CellText, ParsesAsTheTypeSays) {
  const Cell& c = GetParam();
  if (!c.parses) {
    EXPECT_THROW(FileContent::getValue(c.type, c.text), ParseError) << c.type << " " << *c.text;
    return;
  }
  EXPECT_EQ(FileContent::getValue(c.type, c.text), c.value)
      << c.type << " " << c.text.value_or("<none>");
}

// The rows mark where types differ on the same kind of text. "null" is an error for int, zeros for
// vector3 and an empty Value for strings and arrays. An empty element between bars is an error in
// "1||2" for int[] but a kept empty string in "a||b" for string[]. Ranges are checked, so 200 is
// refused for a byte, which ends at 127. Nested arrays put each inner list in brackets: "[1][]"
// gives {1} and an empty list, while the unclosed "[1|2" fails. "universal[]" yields an empty
// Value here even for "1|2".
INSTANTIATE_TEST_SUITE_P(
    Cases, CellText,
    ::testing::Values(
        Cell{"bool", "TRUE", true}, Cell{"bool", "false", false}, Cell{"bool", "yes", {}, false},
        Cell{"byte", "-128", int8_t(-128)}, Cell{"byte", "200", {}, false},
        Cell{"short", "+42", int16_t(42)}, Cell{"int", "-12", -12}, Cell{"int", "1.5", {}, false},
        Cell{"int", "null", {}, false}, Cell{"long", "9000000000", int64_t(9000000000)},
        Cell{"float", "2.5", 2.5f}, Cell{"float", "1,5", {}, false}, Cell{"string", "文本", "文本"},
        Cell{"string", "null", Value{}}, Cell{"string", "", Value{}},
        Cell{"string", std::nullopt, Value{}}, Cell{"universal", "x", "x"},
        Cell{"universal", "null", Value{}}, Cell{"vector3", "1|2|3", Vector3{1, 2, 3}},
        Cell{"vector3", "null", Vector3{}}, Cell{"vector3", "1|2", {}, false},
        Cell{"bool[]", "true|False", std::vector<bool>{true, false}},
        Cell{"int[]", "1|2|3", std::vector<int32_t>{1, 2, 3}}, Cell{"int[]", "null", Value{}},
        Cell{"int[]", "1||2", {}, false}, Cell{"float[]", "0.5|-1", std::vector<float>{0.5f, -1}},
        Cell{"string[]", "a||b", S{"a", "", "b"}}, Cell{"string[]", "a|null", S{"a", "null"}},
        Cell{"string[]", "", Value{}},
        Cell{"vector3[]", "[1|2|3][4|5|6]", std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}}},
        Cell{"int[][]", "[1|2][3]", std::vector<std::vector<int32_t>>{{1, 2}, {3}}},
        Cell{"int[][]", "[1][]", std::vector<std::vector<int32_t>>{{1}, {}}},
        Cell{"int[][]", "null", Value{}}, Cell{"int[][]", "[1|2", {}, false},
        Cell{"float[][]", "[0.5]", std::vector<std::vector<float>>{{0.5f}}},
        Cell{"string[][]", "[a|b][]", std::vector<S>{{"a", "b"}, {}}},
        Cell{"universal[]", "1|2", Value{}}));

// A name that is not a standard type is not an error: it classifies as Universal, or as
// UniversalArray when it ends in "[]". A misspelt type is therefore treated as a reference to
// another page instead of being rejected.
TEST(CellText, TypeStringsClassify) {
  EXPECT_TRUE(FileContent::isStandardParam("string[][]"));
  EXPECT_FALSE(FileContent::isStandardParam("Goods"));
  EXPECT_EQ(FileContent::getParamType("vector3[]"), IO_PARAM_TYPE::Vector3Array);
  EXPECT_EQ(FileContent::getParamType("Goods"), IO_PARAM_TYPE::Universal);
  EXPECT_EQ(FileContent::getParamType("Goods[]"), IO_PARAM_TYPE::UniversalArray);
}

// ---- the reader refuses what is not there ----------------------------------------------------

TEST(BinaryReaderBounds, CountsAndLengthsBeyondTheDataAreRefused) {
  // The count is checked against the bytes left before it is returned, so a caller can size a
  // container from it without first reserving space for two billion elements.
  const std::vector<char> bytes = {char(0xFF), char(0xFF), char(0xFF), 0x7F, 1, 2, 3,
                                   4,          5,          6,          7,    8, 9, 10};
  BinaryReader huge(bytes.data(), bytes.size());
  EXPECT_THROW(huge.readCount(1), EndOfDataError);  // 0x7FFFFFFF with 10 bytes left

  const std::vector<char> exact = {3, 0, 0, 0, 'a', 'b', 'c', -1, -1, -1, -1};
  // The reader is given 7 of the 11 bytes, so 3 bytes follow the count. Three elements of one byte
  // fit exactly; at two bytes each they would need 6 and are refused.
  BinaryReader fits(exact.data(), 7);
  EXPECT_EQ(fits.readCount(1), 3);
  EXPECT_THROW(BinaryReader(exact.data(), 7).readCount(2), EndOfDataError);
  // Starts at the four -1 bytes, which form the count -1. Counts of zero or less skip the size
  // check and are passed on, so callers must test for them before looping or allocating.
  BinaryReader negative(exact.data() + 7, 4);
  EXPECT_EQ(negative.readCount(4), -1);  // 0 or less is the caller's none
}

// 127 and 128 lie on either side of the step to a second length byte, and 16384 is the first
// length needing three. The byte 9 after the text shows that the reader stopped exactly at its
// end; length 0 must also consume its own length byte.
TEST(BinaryReaderTexts, ReadBackOnBothSidesOfTheOneByteLength) {
  for (const size_t length : {size_t{0}, size_t{1}, size_t{127}, size_t{128}, size_t{16384}}) {
    BinaryWriter w;
    w.writeString(std::string(length, 'x'));
    w.writeByte(9);
    BinaryReader r(w.bytes().data(), w.bytes().size());
    EXPECT_EQ(r.readStringView(), std::string(length, 'x')) << length;
    EXPECT_EQ(r.readByte(), 9) << length;
  }
}

TEST(BinaryReaderTexts, TextsCutShortAreRefusedAtTheirBytes) {
  struct Case {
    std::vector<char> bytes;
    const char* message;
  };
  // The message gives the position, the bytes needed and the bytes left, counted after the length
  // prefix has been read. {5, 'a', 'b'} fails at position 1, needing 5 with 2 left. 0xC8 0x01
  // decodes to 72 + 128 = 200, so the failure is at position 2. A lone 0x80 promises another
  // length byte, so one byte is missing at position 1.
  const Case cases[] = {
      {{}, "数据不足! 位置:0 需要:1字节 剩余:0字节"},
      {{5, 'a', 'b'}, "数据不足! 位置:1 需要:5字节 剩余:2字节"},
      {{char(0xC8), 0x01, 'a'}, "数据不足! 位置:2 需要:200字节 剩余:1字节"},
      {{char(0x80)}, "数据不足! 位置:1 需要:1字节 剩余:0字节"},
  };
  for (const Case& c : cases) {
    BinaryReader r(c.bytes.data(), c.bytes.size());
    // Caught by hand instead of with EXPECT_THROW because the text of the error is compared;
    // returning normally must be reported as a failure explicitly.
    try {
      r.readStringView();
      ADD_FAILURE() << c.message;
    } catch (const EndOfDataError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(BinaryReaderBounds, ReadsPastTheEndRaise) {
  const std::vector<char> shortInt = {1, 2, 3};
  BinaryReader r(shortInt.data(), shortInt.size());
  EXPECT_THROW(r.readInt(), EndOfDataError);
  // A failed read leaves the position where it was, so the caller may still try a shorter read
  // from the same place.
  EXPECT_EQ(r.position(), 0u);

  const std::vector<char> longString = {char(0xC8), 0x01, 'a'};
  BinaryReader s(longString.data(), longString.size());
  EXPECT_THROW(s.readStringView(), EndOfDataError);

  // All six bytes are present, so this is not short data. Five groups already carry 35 bits, more
  // than a 32-bit length needs, and a prefix that has not ended by then is refused with the same
  // error.
  const std::vector<char> sixGroups = {char(0x80), char(0x80), char(0x80),
                                       char(0x80), char(0x80), 0};
  BinaryReader v(sixGroups.data(), sixGroups.size());
  EXPECT_THROW(v.readStringView(), EndOfDataError);

  EXPECT_THROW(r.seek(4), EndOfDataError);
  FileContent file("f", shortInt);
  EXPECT_THROW(file.ReadBytes(4), EndOfDataError);
  // Asking for 4 of the 3 bytes fails without consuming any, which is why the full content can
  // still be read here.
  EXPECT_EQ(file.ReadBytes(3), shortInt);
}

// ---- files on disk ---------------------------------------------------------------------------

class DiskFile : public TablesTest {
 protected:
  // Places files one folder below the root, so tests that create a file also need its folder to be
  // made.
  std::string path(const std::string& name) { return (mRoot / "sub" / name).string(); }
  // Appends the characters alone, without the length prefix writeString would add, so file
  // contents can be compared as plain text.
  static void write(FileContent& file, const std::string& text) {
    file.getWriter().writeBytes(text.data(), text.size());
  }
  // A file that cannot be read gives an empty string, so an empty result does not prove that the
  // file exists.
  static std::string contents(const std::string& p) {
    auto bytes = engine::readFileBytes(p).value_or(std::vector<char>{});
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(DiskFile, OpenOrCreateOverwritesFromTheStartAndCreateTruncates) {
  const std::string p = path("f.bytes");
  {
    FileContent f(p, FileMode::Create);  // creates the folder too
    EXPECT_FALSE(f.haveFile());
    write(f, "ABCDEFGH");
    EXPECT_EQ(f.getLength(), 0);  // nothing reaches the file before Close
    EXPECT_TRUE(f.Close());
  }
  EXPECT_EQ(contents(p), "ABCDEFGH");
  {
    // OpenOrCreate keeps the eight old bytes and writes over them from offset 0. Two new bytes
    // replace "AB" and the other six stay, giving "xyCDEFGH"; a shorter rewrite in this mode
    // therefore leaves an old tail behind. Create drops the old content first.
    FileContent f(p, FileMode::OpenOrCreate);
    EXPECT_TRUE(f.haveFile());
    EXPECT_EQ(f.getLength(), 8);
    write(f, "xy");
    f.Close();
  }
  EXPECT_EQ(contents(p), "xyCDEFGH");
  {
    FileContent f(p, FileMode::Create);
    write(f, "xy");
    f.Close();
  }
  EXPECT_EQ(contents(p), "xy");
}

// Values must be read in the order they were written, and one more read after the last raises an
// error. Opening a missing path with FileMode::Open does not throw and does not create the file;
// haveFile reports the absence, and the first read raises.
TEST_F(DiskFile, ReaderSeesTheContentsAndDeleteRemovesTheFile) {
  const std::string p = path("r.bytes");
  {
    FileContent f(p, FileMode::Create);
    f.writeInt(42);
    f.writeString("文本");
    f.Close();
  }
  FileContent f(p, FileMode::Open);
  EXPECT_EQ(f.readInt(), 42);
  EXPECT_EQ(f.readString(), "文本");
  EXPECT_THROW(f.readBool(), EndOfDataError);
  f.Delete();
  EXPECT_FALSE(std::filesystem::exists(p));

  FileContent missing(path("none.bytes"), FileMode::Open);
  EXPECT_FALSE(missing.haveFile());
  EXPECT_FALSE(std::filesystem::exists(path("none.bytes")));
  EXPECT_THROW(missing.readInt(), EndOfDataError);
}

// The cache key is the path with its extension, so getFile and getExcelUDataFile hand out the same
// object for one file. Close removes the entry and the next request builds a new object. Holding
// on to the old one in first keeps its address from being reused, which makes the final inequality
// meaningful.
TEST_F(DiskFile, CachedFilesLeaveTheCacheWhenClosed) {
  const std::string p = path("cached");
  const auto first = IOTools::getFile(p, ".bytes", FileMode::OpenOrCreate);
  EXPECT_EQ(IOTools::getFile(p, ".bytes", FileMode::OpenOrCreate), first);
  EXPECT_EQ(IOTools::getExcelUDataFile(p, FileMode::OpenOrCreate), first);
  first->writeInt(1);
  EXPECT_TRUE(first->Close());
  EXPECT_EQ(IOTools::mFileList.count(p + ".bytes"), 0u);
  EXPECT_NE(IOTools::getFile(p, ".bytes", FileMode::OpenOrCreate), first);

  // The cache may hold the last reference: closing through it must not pull the file away
  // under the call.
  IOTools::getFile(p + "2", "", FileMode::Create)->Close();
  IOTools::getFile(p + "3", "", FileMode::Create)->Delete();
  EXPECT_TRUE(std::filesystem::exists(p + "2"));
  EXPECT_FALSE(std::filesystem::exists(p + "3"));
}

}  // namespace
}  // namespace tl
