// Loading by the stored schema: every code comes back, empty containers come back as none, files
// of other builds load every field that still fits, and list elements of another class are
// dropped or, when the file cannot say how long they are, make the file broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "OldSaveClasses.h"
#include "SaveTestClasses.h"
#include "SaveTestSupport.h"
#include "save/SaveContent.h"

namespace tl::savetest {
namespace {

using engine::LogLevel;
using SaveLoad = SaveTest;

int errorCount(const engine::MemoryLogSink& log) {
  return int(std::count_if(log.entries().begin(), log.entries().end(),
                           [](const auto& e) { return e.level == LogLevel::Error; }));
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

  // Retyped and stored-only fields are dropped quietly; a list whose elements changed type has
  // the same code, so it is tried and refused with the load error.
  EXPECT_TRUE(logged("SaveDataMgr.LoadData Error! 类:GlobalData 属性:GettingPackStr"));
  EXPECT_EQ(errorCount(mLog), 1);
  EXPECT_NE(mMgr.GetHistoryClassData().find("RetiredData"), nullptr);
  EXPECT_EQ(mMgr.GetNowClassData().find("RetiredData"), nullptr);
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
