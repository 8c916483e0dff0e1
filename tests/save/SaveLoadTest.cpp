// Loading by the stored schema: every code comes back, empty containers come back as none, files
// of other builds load every field that still fits or widens and warn of the others, and list
// elements of another class are dropped or, when the file cannot say how long they are, make
// the file broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "OldSaveClasses.h"
#include "SaveTestClasses.h"
#include "SaveTestSupport.h"
#include "save/SaveContent.h"
#include "util/OrderedMap.h"

namespace tl::savetest {
namespace {

using engine::LogLevel;
using SaveLoad = SaveTest;

int entryCount(const engine::MemoryLogSink& log, LogLevel level) {
  return int(std::count_if(log.entries().begin(), log.entries().end(),
                           [level](const auto& e) { return e.level == level; }));
}

int errorCount(const engine::MemoryLogSink& log) {
  return entryCount(log, LogLevel::Error);
}

// Whether an entry of any level holds the text.
bool mentions(const engine::MemoryLogSink& log, std::string_view text) {
  return std::any_of(log.entries().begin(), log.entries().end(),
                     [text](const auto& e) { return e.message.find(text) != std::string::npos; });
}

TEST_F(SaveLoad, EveryCodeComesBack) {
  const std::vector<std::pair<std::string, AllCodes>> cases = {
      {"as constructed", AllCodes{}},
      {"every field set, extremes and Chinese texts", sampleAllCodes()},
  };
  for (const auto& [name, value] : cases) EXPECT_TRUE(roundTrip(value) == value) << name;
  EXPECT_TRUE(roundTrip(sampleGlobal()) == sampleGlobal());
  EXPECT_EQ(errorCount(mLog), 0);
}

TEST_F(SaveLoad, EmptyContainersAndAbsentObjectsLoadAsNone) {
  struct Case {
    std::string name;
    std::function<void(GlobalData&)> saved;
    std::function<void(GlobalData&)> loaded;
  };
  const std::vector<Case> cases = {
      {"an empty list", [](GlobalData& g) { g.GettingPackStr.emplace(); },
       [](GlobalData& g) { g.GettingPackStr.reset(); }},
      {"an empty map", [](GlobalData& g) { g.mSaveExParamIntDic.emplace(); },
       [](GlobalData& g) { g.mSaveExParamIntDic.reset(); }},
      {"an empty list of a nested object",
       [](GlobalData& g) { g.mAchMgr->mAchievementDatas.emplace(); },
       [](GlobalData& g) { g.mAchMgr->mAchievementDatas.reset(); }},
      {"a plain list, which cannot be none, is empty",
       [](GlobalData& g) { g.mGoodsSys->mGoodsList.clear(); },
       [](GlobalData& g) { g.mGoodsSys->mGoodsList.clear(); }},
      {"an absent object", [](GlobalData& g) { g.mAchMgr.reset(); },
       [](GlobalData& g) { g.mAchMgr.reset(); }},
      {"an absent optional object", [](GlobalData& g) { g.mGoodsSys.reset(); },
       [](GlobalData& g) { g.mGoodsSys.reset(); }},
  };
  for (const Case& c : cases) {
    GlobalData saved = sampleGlobal();
    c.saved(saved);
    writeBytes(savePath(), bytesOf(saved));
    GlobalData expected = sampleGlobal();
    c.loaded(expected);
    // The root held values before: loading replaces them.
    GlobalData root = sampleGlobal();
    ASSERT_EQ(mMgr.DoLoad(kFile, root), SaveLoadResult::Loaded) << c.name;
    EXPECT_TRUE(root == expected) << c.name;
  }
}

TEST_F(SaveLoad, TextsEmptyOrNullLoadAsNone) {
  const std::vector<std::string> texts = {"", "null"};
  for (const std::string& text : texts) {
    AllCodes saved = sampleAllCodes();
    saved.mString = text;
    saved.mPlainString = text;
    const AllCodes root = roundTrip(saved);
    EXPECT_FALSE(root.mString) << '"' << text << '"';
    EXPECT_EQ(root.mPlainString, "") << '"' << text << '"';
  }
}

TEST_F(SaveLoad, AFileOfAnOlderBuildLoadsEveryFieldThatStillFits) {
  SaveDataMgr olderBuild;
  const Bytes file = bytesOf(olderBuild, old::sampleOld());

  GlobalData root;
  root.FITE = true;  // not in the file: keeps what it holds
  writeBytes(savePath(), file);
  ASSERT_EQ(mMgr.DoLoad(kFile, root), SaveLoadResult::Loaded);
  GlobalData expected = old::sampleOldLoaded();
  expected.FITE = true;
  EXPECT_TRUE(root == expected);

  // The Int16 list widened without a word; the fields that would lose values are dropped with
  // a warning naming both types (the level once per goods), stored-only fields quietly.
  EXPECT_FALSE(mentions(mLog, "GettingPackStr"));
  const std::vector<std::string> warnings = {
      "类:Goods 属性:mLevel 存档类型:Int32 当前类型:SByte 不能无损转换，已略过该字段",
      "类:GlobalData 属性:mDanPrice 存档类型:Single 当前类型:Int32 不能无损转换，已略过该字段",
      "类:GlobalData 属性:mSaveExParamIntDic 存档类型:Dictionary<Int32,Int64> "
      "当前类型:Dictionary<Int32,Int32> 不能无损转换，已略过该字段",
  };
  for (const std::string& warning : warnings) {
    EXPECT_TRUE(logged("SaveDataMgr.LoadData Warning! " + warning, LogLevel::Warning)) << warning;
  }
  EXPECT_EQ(entryCount(mLog, LogLevel::Warning), 4);
  EXPECT_FALSE(mentions(mLog, "mOldPrice"));
  EXPECT_FALSE(mentions(mLog, "mRetired"));
  EXPECT_EQ(errorCount(mLog), 0);
  EXPECT_NE(mMgr.GetHistoryClassData().find("RetiredData"), nullptr);
  EXPECT_EQ(mMgr.GetNowClassData().find("RetiredData"), nullptr);
}

// A class as two builds hold it: the middle field's type changes, its neighbours do not.
template <class T>
struct Retyped {
  int32_t mBefore = 0;
  T mValue{};
  int16_t mAfter = 0;
  static const SaveFieldTable<Retyped>& saveFields() {
    static const SaveFieldTable<Retyped> table(
        "Retyped", {field("mBefore", &Retyped::mBefore), field("mValue", &Retyped::mValue),
                    field("mAfter", &Retyped::mAfter)});
    return table;
  }
};

struct RetypeCase {
  std::string name;
  // Writes the field under its old type and loads the file into the new one; whether the field
  // holds what it should and its neighbours loaded.
  std::function<bool()> loadsAsExpected;
  std::string dropped;  // the types the warning names, or "" when the value converts
};

template <class From, class To>
RetypeCase retype(std::string name, From stored, To expected, std::string dropped = "") {
  auto run = [stored, expected] {
    SaveDataMgr older;
    older.AddToNowClass<Retyped<From>>();
    const Bytes bytes =
        older.saveBytes(Retyped<From>::saveFields().save({7, stored, -3}, older.GetNowClassData()));
    SaveDataMgr now;
    now.AddToNowClass<Retyped<To>>();
    SaveSchema history;
    const SaveValue file = SaveDataMgr::loadFile(bytes, "retyped", "Retyped", history);
    Retyped<To> root;
    Retyped<To>::saveFields().load(root, std::get<SaveObject>(file.mData), now.GetNowClassData());
    return root.mBefore == 7 && root.mValue == expected && root.mAfter == -3;
  };
  return {std::move(name), run, std::move(dropped)};
}

TEST_F(SaveLoad, ARetypedFieldWidensOrIsDroppedWithAWarning) {
  using Achievements = std::map<int16_t, AchievementData>;
  const std::vector<RetypeCase> cases = {
      retype("SByte into Int16", int8_t(-128), int16_t(-128)),
      retype("SByte into Int64", int8_t(127), int64_t(127)),
      retype("Int16 into Int32", int16_t(-32768), int32_t(-32768)),
      retype("Int32 into Int64", int32_t(-2147483647 - 1), int64_t(-2147483647 - 1)),
      retype("Int32 into an enumeration", int32_t(-7), Mood::Lost),
      retype("an enumeration into Int32", Mood::Brave, int32_t(3)),
      retype("an enumeration into Int64", Mood::Lost, int64_t(-7)),
      retype("an array of arrays of SByte into Int32",
             SaveArray<SaveArray<int8_t>>{{1, -2}, {}, {127}},
             SaveArray<SaveArray<int32_t>>{{1, -2}, {}, {127}}),
      retype("a list of lists of Int16 into Int64",
             std::vector<std::vector<int16_t>>{{-32768}, {2, 3}},
             std::vector<std::vector<int64_t>>{{-32768}, {2, 3}}),
      retype("a list of Int32 into one of an enumeration", std::vector<int32_t>{0, 3},
             std::vector<Mood>{Mood::Calm, Mood::Brave}),
      retype("a map whose keys and values widen", std::map<int8_t, int16_t>{{-1, 300}, {5, -2}},
             std::map<int32_t, int64_t>{{-1, 300}, {5, -2}}),
      retype("a map of objects whose keys widen", Achievements{{-2, {1, 40, true}}},
             std::map<int32_t, AchievementData>{{-2, {1, 40, true}}}),
      // An ordered map writes its entries in its own order and reads them in the file's.
      retype("a map into an ordered map, in key order",
             std::map<int32_t, bool>{{9, true}, {2, false}},
             OrderedMap<int32_t, bool>{{2, false}, {9, true}}),
      retype("an ordered map keeps its order",
             OrderedMap<int32_t, bool>{{9, true}, {2, false}, {5, true}},
             OrderedMap<int32_t, bool>{{9, true}, {2, false}, {5, true}}),
      retype("an ordered map into a map", OrderedMap<int16_t, int8_t>{{9, 1}, {-2, 0}},
             std::map<int32_t, int32_t>{{-2, 0}, {9, 1}}),

      // The type decides, not the value: a small Int64 is dropped all the same.
      retype("Int64 into Int32", int64_t(5), int32_t(), "存档类型:Int64 当前类型:Int32"),
      retype("Int16 into SByte", int16_t(1), int8_t(), "存档类型:Int16 当前类型:SByte"),
      retype("an enumeration into Int16", Mood::Brave, int16_t(), "存档类型:Mood 当前类型:Int16"),
      retype("Int32 into Single", int32_t(3), float(), "存档类型:Int32 当前类型:Single"),
      retype("Single into Int64", 2.0f, int64_t(), "存档类型:Single 当前类型:Int64"),
      retype("Boolean into Int32", true, int32_t(), "存档类型:Boolean 当前类型:Int32"),
      retype("String into Int32", std::string("12"), int32_t(), "存档类型:String 当前类型:Int32"),
      retype("Int32 into String", int32_t(12), std::string(), "存档类型:Int32 当前类型:String"),
      retype("a list of Single into one of Int32", std::vector<float>{1}, std::vector<int32_t>(),
             "存档类型:List<Single> 当前类型:List<Int32>"),
      retype("a map whose keys narrow", std::map<int64_t, int32_t>{{1, 1}},
             std::map<int32_t, int32_t>(),
             "存档类型:Dictionary<Int64,Int32> 当前类型:Dictionary<Int32,Int32>"),
      retype("an array into an array of arrays", SaveArray<int32_t>{1},
             SaveArray<SaveArray<int32_t>>(), "存档类型:Int32[] 当前类型:Int32[][]"),
      retype("a list into an array", std::vector<int32_t>{1}, SaveArray<int32_t>(),
             "存档类型:List<Int32> 当前类型:Int32[]"),
  };
  for (const RetypeCase& c : cases) {
    mLog.clear();
    EXPECT_TRUE(c.loadsAsExpected()) << c.name;
    EXPECT_EQ(errorCount(mLog), 0) << c.name;
    EXPECT_EQ(entryCount(mLog, LogLevel::Warning), c.dropped.empty() ? 0 : 1) << c.name;
    if (!c.dropped.empty()) {
      EXPECT_TRUE(logged("SaveDataMgr.LoadData Warning! 类:Retyped 属性:mValue " + c.dropped +
                             " 不能无损转换，已略过该字段",
                         LogLevel::Warning))
          << c.name;
    }
  }
}

// Two classes of the same shape, so an element's class name can be changed in place.
struct Item {
  int32_t mValue = 0;
  friend bool operator==(const Item&, const Item&) = default;
  static const SaveFieldTable<Item>& saveFields() {
    static const SaveFieldTable<Item> table("Item", {field("mValue", &Item::mValue)});
    return table;
  }
};
struct Othr {
  int32_t mValue = 0;
  static const SaveFieldTable<Othr>& saveFields() {
    static const SaveFieldTable<Othr> table("Othr", {field("mValue", &Othr::mValue)});
    return table;
  }
};
struct Box {
  std::vector<Item> mItems;
  std::vector<int32_t> mInts;
  std::optional<Othr> mOther;
  static const SaveFieldTable<Box>& saveFields() {
    static const SaveFieldTable<Box> table(
        "Box", {field("mItems", &Box::mItems), field("mInts", &Box::mInts),
                field("mOther", &Box::mOther)});
    return table;
  }
};

TEST_F(SaveLoad, AListElementUnderAnotherClassName) {
  struct Case {
    std::string name;
    std::string from, to;  // the text before the middle element, and what it becomes
    SaveLoadResult result;
    std::vector<Item> items;
    std::vector<int32_t> ints;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"an object of a class the file describes is dropped",
       "\x04Item",
       "\x04Othr",
       SaveLoadResult::Loaded,
       {{1}, {3}},
       {7, 8, 9},
       "SaveDataMgr.LoadData Error! 类:Box 属性:mItems 存档对象的类Othr不是Item"},
      {"an object of a class the file does not describe cannot be measured: broken",
       "\x04Item",
       "\x04Zzzz",
       SaveLoadResult::Unreadable,
       {},
       {},
       "存档未描述的类:Zzzz"},
      {"a base value is read by the list's code whatever its name",
       "System.Int32",
       "System.Int64",
       SaveLoadResult::Loaded,
       {{1}, {2}, {3}},
       {7, 8, 9},
       ""},
  };
  for (const Case& c : cases) {
    Bytes file = bytesOf(Box{{{1}, {2}, {3}}, {7, 8, 9}, std::nullopt});
    // The body holds the last three occurrences; change the middle one.
    std::vector<Bytes::iterator> found;
    for (auto at = file.begin();
         (at = std::search(at, file.end(), c.from.begin(), c.from.end())) != file.end(); ++at) {
      found.push_back(at);
    }
    ASSERT_GE(found.size(), 3u) << c.name;
    std::copy(c.to.begin(), c.to.end(), found[found.size() - 2]);

    mLog.clear();
    const Box root = loaded<Box>(file, c.result);
    EXPECT_EQ(root.mItems, c.items) << c.name;
    EXPECT_EQ(root.mInts, c.ints) << c.name;
    EXPECT_EQ(mLog.contains("SaveDataMgr"), !c.logged.empty()) << c.name;
    if (!c.logged.empty()) {
      EXPECT_TRUE(logged(c.logged)) << c.name;
    }
  }
}

// A class that reaches itself.
struct Node {
  int8_t mDepth = 0;
  std::unique_ptr<Node> mNext;
  static const SaveFieldTable<Node>& saveFields() {
    static const SaveFieldTable<Node> table(
        "Node", {field("mDepth", &Node::mDepth), field("mNext", &Node::mNext)});
    return table;
  }
};

Node chain(int length) {
  Node root;
  Node* last = &root;
  for (int i = 1; i < length; ++i) {
    last->mNext = std::make_unique<Node>();
    last = last->mNext.get();
    last->mDepth = int8_t(i);
  }
  return root;
}

int length(const Node& node) {
  return 1 + (node.mNext ? length(*node.mNext) : 0);
}

TEST_F(SaveLoad, AClassThatReachesItselfNestsUpToTheLimit) {
  mMgr.AddToNowClass<Node>();
  ASSERT_EQ(mMgr.GetNowClassData().size(), 1u);

  ASSERT_TRUE(mMgr.DoSave(kFile, chain(MAX_SAVE_DEPTH)));
  Node root;
  ASSERT_EQ(mMgr.DoLoad(kFile, root), SaveLoadResult::Loaded);
  EXPECT_EQ(length(root), MAX_SAVE_DEPTH);

  // One more level could not be read back, so it is not written.
  EXPECT_FALSE(mMgr.DoSave(kFile, chain(MAX_SAVE_DEPTH + 1)));
  EXPECT_TRUE(logged("SaveDataMgr.DoSave 存档无法写出"));
  EXPECT_EQ(length(loaded<Node>(readBytes(savePath()))), MAX_SAVE_DEPTH);

  // A file nesting deeper is broken: each level is the depth byte and the presence flag.
  Bytes deep = bytesOf(chain(1));
  deep.resize(deep.size() - 2);
  for (int i = 0; i < 1000; ++i) deep.insert(deep.end(), {0, 1});
  deep.insert(deep.end(), {0, 0});
  EXPECT_EQ(length(loaded<Node>(deep, SaveLoadResult::Unreadable)), 1);
  EXPECT_TRUE(logged("对象嵌套过深"));
}

}  // namespace
}  // namespace tl::savetest
