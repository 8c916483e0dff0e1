// The bytes of a save file: the class table of the game-shaped classes, byte for byte where the
// format is given by example, and a whole file decoded by the layout alone (a reader written
// here from the layout, sharing nothing with the save code).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "SaveTestClasses.h"
#include "SaveTestSupport.h"
#include "tables/FileContent.h"

namespace tl::savetest {
namespace {

// ---- bytes by hand ---------------------------------------------------------------------------

Bytes i32(int32_t v) {
  // Low byte first: 8 becomes 08 00 00 00 and -7 becomes F9 FF FF FF. The cast to unsigned makes
  // the shift work on the plain bit pattern of a negative number.
  Bytes b(4);
  for (int i = 0; i < 4; ++i) b[i] = char(uint32_t(v) >> (8 * i));
  return b;
}
// Serves signed values and flags alike: byte(-1) is FF and byte(1) is a true flag.
Bytes byte(int v) {
  return {char(v)};
}
// A string shorter than 128 bytes: its length in one byte, then the bytes.
Bytes str(std::string_view s) {
  Bytes b(s.size() + 1);
  b[0] = char(s.size());
  std::copy(s.begin(), s.end(), b.begin() + 1);
  return b;
}
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// ---- a reader of the layout alone ------------------------------------------------------------

// Reads the class table, then the root's body into "path=value" tokens.
class LayoutWalker {
 public:
  // The -1 codes and empty names stand for parts that are not stored for the field's code, so
  // comparing every member also catches a part read where none belongs.
  struct Field {
    int code = 0;
    std::string name, typeName, className;
    int element = -1, key = -1, value = -1;
  };

  // The table is a class count, then for each class its name, its field count and its field
  // descriptions. Nothing gives the table's length, so one description read wrongly shifts
  // everything after it, the start of the body included.
  explicit LayoutWalker(const Bytes& bytes) : mIn(bytes.data(), bytes.size()) {
    const int32_t classes = mIn.readInt();
    for (int32_t c = 0; c < classes; ++c) {
      auto& [name, fields] = mClasses.emplace_back(mIn.readString(), std::vector<Field>{});
      const int32_t count = mIn.readInt();
      for (int32_t i = 0; i < count; ++i) fields.push_back(readField());
    }
    mBodyStart = mIn.position();
  }

  std::vector<std::pair<std::string, std::vector<Field>>> mClasses;
  size_t mBodyStart = 0;

  // Every value of the root's body; the body must end the file.
  std::map<std::string, std::string> body(const std::string& rootClass) {
    // The body does not name its own class, so the caller has to. Reading goes on from where the
    // constructor stopped and uses up the input, so this works once per walker. Bytes left at the
    // end mean that the table and the body disagree.
    object(rootClass, rootClass);
    EXPECT_EQ(mIn.remaining(), 0u);
    return mTokens;
  }

 private:
  Field readField() {
    Field f;
    f.code = mIn.readByte();
    f.name = mIn.readString();
    // What follows the name depends on the code. Codes 8 to 10 store an element code without a
    // type name; 11 and 12 put the type name first; 13 stores a key and a value code. A class name
    // comes last, and inside containers only for 100: mWorldDic is 13, its name, its type name, 3,
    // 100, "WorldData".
    if (f.code >= 8 && f.code <= 10) {
      f.element = mIn.readInt();
      if (f.element == 100) f.className = mIn.readString();
    } else if (f.code == 11 || f.code == 12) {
      f.typeName = mIn.readString();
      f.element = mIn.readInt();
      if (f.element == 100) f.className = mIn.readString();
    } else if (f.code == 13) {
      f.typeName = mIn.readString();
      f.key = mIn.readInt();
      f.value = mIn.readInt();
      if (f.value == 100) f.className = mIn.readString();
    } else if (f.code == 90 || f.code == 100) {
      f.className = mIn.readString();
    }
    return f;
  }

  // A body holds values without field names, so the table's field order is the only guide to what
  // each value is. Nested objects come back here through single(), each adding its field name to
  // the path.
  void object(const std::string& cls, const std::string& path) {
    for (const auto& [name, fields] : mClasses) {
      if (name != cls) continue;
      for (const Field& f : fields) field(f, path + "." + f.name);
      return;
    }
    ADD_FAILURE() << "class not in the table: " << cls;
  }

  // One value of codes 0-7, 90 or 100.
  void single(int code, const std::string& cls, const std::string& path) {
    switch (code) {
      case 0:
        mTokens[path] = mIn.readBool() ? "true" : "false";
        return;
      case 1:
        mTokens[path] = std::to_string(mIn.readByte());
        return;
      case 2:
        mTokens[path] = std::to_string(mIn.readShort());
        return;
      // An enumeration's value takes four bytes like an Int32; its class name is in the table and
      // not beside the value.
      case 3:
      case 90:
        mTokens[path] = std::to_string(mIn.readInt());
        return;
      case 4:
        mTokens[path] = std::to_string(mIn.readLong());
        return;
      case 5:
        // std::to_string prints six decimals, so 0.5 becomes "0.500000", the form the expected
        // tokens must use.
        mTokens[path] = std::to_string(mIn.readFloat());
        return;
      case 6:
        mTokens[path] = mIn.readString();
        return;
      case 100:
        // One flag byte comes before the object, and its fields follow only if the flag is true.
        // An absent object is therefore a single byte with no tokens below its path.
        mTokens[path] = mIn.readBool() ? "present" : "none";
        if (mTokens[path] == "present") object(cls, path);
        return;
      default:
        ADD_FAILURE() << "no single value of code " << code << " at " << path;
    }
  }

  void field(const Field& f, const std::string& path) {
    if (f.code <= 6 || f.code == 90 || f.code == 100) return single(f.code, f.className, path);
    if (f.code == 7) {
      mTokens[path] = std::to_string(mIn.readFloat()) + "," + std::to_string(mIn.readFloat()) +
                      "," + std::to_string(mIn.readFloat());
      return;
    }
    // The codes that get this far are containers, which start with an Int32 count.
    const int32_t count = mIn.readInt();
    mTokens[path + ".count"] = std::to_string(count);
    if (f.code == 11) {
      for (int32_t i = 0; i < count; ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        // Each element of a list carries its own class name, and that name, not the one in the
        // table, decides how the element is read. For plain values such as System.Int32 it is read
        // past and kept as a token.
        const std::string cls = mIn.readString();
        mTokens[at + ".class"] = cls;
        single(f.element, cls, at);
      }
    } else if (f.code == 13 && count > 0) {
      // The codes are stored again in the body, but only for a map that has entries; an empty one
      // is the count 0 and nothing more. Values carry no class name of their own, so the table's
      // is used, unlike in a list.
      const int32_t key = mIn.readInt();
      const int32_t value = mIn.readInt();
      mTokens[path + ".codes"] = std::to_string(key) + "," + std::to_string(value);
      for (int32_t i = 0; i < count; ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        single(key, "", at + ".key");
        single(value, f.className, at);
      }
    } else if (f.code != 13) {
      // Stops a container this reader does not know from passing unnoticed, since its elements
      // stay unread. An empty map skips both this and the branch above.
      ADD_FAILURE() << "the sample holds no code " << f.code;
    }
  }

  BinaryReader mIn;
  std::map<std::string, std::string> mTokens;
};

using SaveLayout = SaveTest;

// ---- the class table -------------------------------------------------------------------------

TEST_F(SaveLayout, TheClassTableBeginsAsTheFormatsExampleGives) {
  const Bytes file = bytesOf(sampleGlobal());
  const Bytes expected = cat({i32(8),  // eight classes
                              str("AchievementData"),
                              i32(3),  //
                              byte(0x02),
                              str("mID"),
                              byte(0x03),
                              str("mCurNum"),  //
                              byte(0x00),
                              str("mIsEnd"),  //
                              str("AchievementManager"),
                              i32(1),  //
                              byte(0x0B),
                              str("mAchievementDatas"),
                              str("List<AchievementData>"),
                              i32(100),
                              str("AchievementData"),  //
                              str("Goods"),
                              i32(7),  //
                              byte(0x03),
                              str("mID"),
                              byte(0x01),
                              str("mADNum")});
  // Only the start of the file is compared, up to the second field of Goods. The size check comes
  // first and ends the test if the file is shorter, because the range below would otherwise run
  // past its end.
  ASSERT_GE(file.size(), expected.size());
  EXPECT_EQ(Bytes(file.begin(), file.begin() + std::ptrdiff_t(expected.size())), expected);
}

// Each class stands after the classes its fields refer to, so AchievementData precedes
// AchievementManager and GlobalData closes the list. Members left out of an entry keep -1 or an
// empty name and are compared too, so an Int32 field must come back without any element, key or
// value code.
TEST_F(SaveLayout, EveryClassAndFieldOfTheGameShapedSchemaInRegistrationOrder) {
  struct Expected {
    std::string name;
    int code;
    std::string typeName = {};
    int element = -1, key = -1, value = -1;
    std::string className = {};
  };
  const std::vector<std::pair<std::string, std::vector<Expected>>> schema = {
      {"AchievementData", {{"mID", 2}, {"mCurNum", 3}, {"mIsEnd", 0}}},
      {"AchievementManager",
       {{"mAchievementDatas", 11, "List<AchievementData>", 100, -1, -1, "AchievementData"}}},
      {"Goods",
       {{"mID", 3},
        {"mADNum", 1},
        {"mRestUseNum", 1},
        {"mRestRoundNum", 1},
        {"mLevel", 1},
        {"mNum", 1},
        {"CanBuy", 0}}},
      {"GoodsSystem", {{"mGoodsList", 11, "List<Goods>", 100, -1, -1, "Goods"}}},
      {"DayJudge", {{"mLastPriceTime", 4}, {"mLastDanTime", 4}}},
      {"HeroData",
       {{"mID", 3},
        {"mUnLock", 0},
        {"mADNum", 1},
        {"mDNAGoodsList", 13, "Dictionary<Int32,Boolean>", -1, 3, 0},
        {"mSaveParamIDic", 13, "Dictionary<Int32,Int32>", -1, 3, 3},
        {"mSaveParamFDic", 13, "Dictionary<Int32,Single>", -1, 3, 5}}},
      {"WorldData", {{"mID", 3}, {"mLoopCount", 1}, {"mWorldState", 1}}},
      {"GlobalData",
       {{"GettingPackStr", 11, "List<Int32>", 3},
        {"mAchMgr", 100, "", -1, -1, -1, "AchievementManager"},
        {"mGoodsSys", 100, "", -1, -1, -1, "GoodsSystem"},
        {"mDayJudge", 100, "", -1, -1, -1, "DayJudge"},
        {"mDanPrice", 3},
        {"mShake", 0},
        {"mSoundEff", 0},
        {"mSoundMusic", 0},
        {"mSaveHeroDic", 13, "Dictionary<Int32,HeroData>", -1, 3, 100, "HeroData"},
        {"mWorldDic", 13, "Dictionary<Int32,WorldData>", -1, 3, 100, "WorldData"},
        {"mSaveExParamIntDic", 13, "Dictionary<Int32,Int32>", -1, 3, 3},
        {"mTimeRecall", 4},
        {"mTimeRecallNum", 3},
        {"Agreet", 0},
        {"mNpcUnLockNum", 2},
        {"mNpcUPNum", 2},
        {"mNpcUesGoods", 2},
        {"mCoinCount", 3},
        {"mUseCoinCount", 3},
        {"mGemLevel", 3},
        {"FITL", 0},
        {"FITCW", 0},
        {"FITSA", 0},
        {"FITSP", 0},
        {"FITG", 0},
        {"FITE", 0},
        {"mName", 6}}},
  };
  const LayoutWalker file(bytesOf(sampleGlobal()));
  // This and the field count below must be ASSERT and not EXPECT: the loops index both lists with
  // the same number, and unequal sizes would read beyond the shorter one.
  ASSERT_EQ(file.mClasses.size(), schema.size());
  for (size_t c = 0; c < schema.size(); ++c) {
    const auto& [name, fields] = file.mClasses[c];
    EXPECT_EQ(name, schema[c].first);
    ASSERT_EQ(fields.size(), schema[c].second.size()) << name;
    for (size_t i = 0; i < fields.size(); ++i) {
      const Expected& e = schema[c].second[i];
      const LayoutWalker::Field& f = fields[i];
      SCOPED_TRACE(name + "." + e.name);
      EXPECT_EQ(f.name, e.name);
      EXPECT_EQ(f.code, e.code);
      EXPECT_EQ(f.typeName, e.typeName);
      EXPECT_EQ(f.element, e.element);
      EXPECT_EQ(f.key, e.key);
      EXPECT_EQ(f.value, e.value);
      EXPECT_EQ(f.className, e.className);
    }
  }
  // The program's own schema is the one written.
  ASSERT_EQ(mMgr.GetNowClassData().size(), schema.size());
  // The root is registered last, after everything it holds.
  EXPECT_EQ(mMgr.GetNowClassData().classes().back()->mName, "GlobalData");
}

// ---- the root's body -------------------------------------------------------------------------

TEST_F(SaveLayout, TheWholeFileDecodesByTheLayoutAlone) {
  std::map<std::string, std::string> body =
      LayoutWalker(bytesOf(sampleGlobal())).body("GlobalData");
  // A spot check with values that a wrong width or sign would change: 70000 does not fit an Int16,
  // 300 does not fit a byte, -128 needs a signed byte, and 638000000000000001 would lose its last
  // digit on a way through a double. Bytes missed elsewhere still show, as body() demands that the
  // file ends with the last field.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"GlobalData.GettingPackStr.count", "3"},
      {"GlobalData.GettingPackStr[0].class", "System.Int32"},
      {"GlobalData.GettingPackStr[2]", "70000"},
      {"GlobalData.mAchMgr", "present"},
      {"GlobalData.mAchMgr.mAchievementDatas.count", "2"},
      {"GlobalData.mAchMgr.mAchievementDatas[1].class", "AchievementData"},
      {"GlobalData.mAchMgr.mAchievementDatas[1]", "present"},
      {"GlobalData.mAchMgr.mAchievementDatas[1].mID", "-2"},
      {"GlobalData.mAchMgr.mAchievementDatas[1].mIsEnd", "true"},
      {"GlobalData.mGoodsSys.mGoodsList[1].mNum", "-128"},
      {"GlobalData.mGoodsSys.mGoodsList[1].mRestRoundNum", "-1"},
      {"GlobalData.mDayJudge.mLastDanTime", "638000000000000001"},
      {"GlobalData.mDanPrice", "240"},
      {"GlobalData.mShake", "false"},
      {"GlobalData.mSaveHeroDic.count", "2"},
      {"GlobalData.mSaveHeroDic.codes", "3,100"},
      {"GlobalData.mSaveHeroDic[0].key", "1001"},
      {"GlobalData.mSaveHeroDic[0].mDNAGoodsList.codes", "3,0"},
      {"GlobalData.mSaveHeroDic[0].mDNAGoodsList[1].key", "8"},
      {"GlobalData.mSaveHeroDic[0].mDNAGoodsList[1]", "false"},
      {"GlobalData.mSaveHeroDic[0].mSaveParamFDic[0]", "0.500000"},
      {"GlobalData.mSaveHeroDic[1].key", "1002"},
      {"GlobalData.mSaveHeroDic[1].mSaveParamIDic.count", "0"},
      {"GlobalData.mWorldDic[1].mWorldState", "-1"},
      {"GlobalData.mSaveExParamIntDic[0].key", "1000000"},
      {"GlobalData.mSaveExParamIntDic[0]", "5000"},
      {"GlobalData.mNpcUesGoods", "300"},
      {"GlobalData.FITE", "true"},
      {"GlobalData.mName", "雾港来客"},
  };
  // A path that was never read gives an empty string from operator[], so it fails the comparison
  // under its own name instead of throwing.
  for (const auto& [path, value] : expected) EXPECT_EQ(body[path], value) << path;
}

// The body of a probe holding one field of each kind whose bytes the format fixes by example.
struct Probe {
  // The order in saveFields() is the order of the bytes, so every expected body below is built as
  // text, object, list, map.
  std::optional<std::string> mText;
  std::unique_ptr<AchievementData> mObject;
  std::optional<std::vector<int32_t>> mInts;
  std::optional<std::map<Mood, int8_t>> mDic;

  static const SaveFieldTable<Probe>& saveFields() {
    static const SaveFieldTable<Probe> table(
        "Probe", {field("mText", &Probe::mText), field("mObject", &Probe::mObject),
                  field("mInts", &Probe::mInts), field("mDic", &Probe::mDic)});
    return table;
  }
};

TEST_F(SaveLayout, ValuesAreWrittenAsTheFormatGivesThem) {
  // With nothing set the body is 14 bytes: the length byte and four letters of "null", one false
  // flag and two zero counts. The cases reusing it show that an unset text, an empty one and the
  // text "null" are the same on disk, as are an unset container and an empty one.
  const Bytes none = cat({str("null"), byte(0), i32(0), i32(0)});
  struct Case {
    std::string name;
    std::function<void(Probe&)> set;
    Bytes body;
  };
  const std::vector<Case> cases = {
      {"everything none", [](Probe&) {}, none},
      {"an empty text is written null", [](Probe& p) { p.mText = ""; }, none},
      {"the text null too", [](Probe& p) { p.mText = "null"; }, none},
      {"an empty list is the count 0", [](Probe& p) { p.mInts.emplace(); }, none},
      {"an empty map is the count 0", [](Probe& p) { p.mDic.emplace(); }, none},
      {"a text", [](Probe& p) { p.mText = "ab"; }, cat({str("ab"), byte(0), i32(0), i32(0)})},
      {"an object is its presence flag and body",
       [](Probe& p) {
         // In the expected body, the flag 1 is followed by the fields without names: {5, 0} is mID
         // as an Int16, then mCurNum in four bytes and mIsEnd in one.
         p.mObject = std::make_unique<AchievementData>(AchievementData{5, 6, true});
       },
       cat({str("null"), byte(1), {5, 0}, i32(6), byte(1), i32(0), i32(0)})},
      {"each int32 of a list follows System.Int32",
       [](Probe& p) {
         // The class name is repeated for each element, so an Int32 here costs 17 bytes: 13 for
         // the name with its length byte and 4 for the value.
         p.mInts = std::vector<int32_t>{5, -1};
       },
       cat({str("null"), byte(0), i32(2), str("System.Int32"), i32(5), str("System.Int32"), i32(-1),
            i32(0)})},
      {"a map stores its key and value codes, an enumeration's name after its code",
       [](Probe& p) {
         // std::map sorts by key, so Lost (-7) is written before Brave (3) although it is listed
         // second here. Expected bodies have to follow the key order.
         p.mDic = std::map<Mood, int8_t>{{Mood::Brave, 2}, {Mood::Lost, -1}};
       },
       cat({str("null"), byte(0), i32(0), i32(2), i32(90), str("Mood"), i32(1), i32(-7), byte(-1),
            i32(3), byte(2)})},
  };
  for (const Case& c : cases) {
    Probe probe;
    c.set(probe);
    const Bytes file = bytesOf(probe);
    // The walker only finds where the table ends. The body is then compared as raw bytes, so these
    // cases do not depend on how the walker reads values.
    const LayoutWalker walker(file);
    EXPECT_EQ(Bytes(file.begin() + std::ptrdiff_t(walker.mBodyStart), file.end()), c.body)
        << c.name;
  }
}

}  // namespace
}  // namespace tl::savetest
