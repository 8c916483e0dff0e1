// Shared objects in saved fields, and the registered root that the argument-free DoSave and
// DoLoad write and read.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SaveTestClasses.h"
#include "SaveTestSupport.h"

namespace tl::savetest {
namespace {

using SaveRoot = SaveTest;

// The same file shape as GoodsSystem of SaveTestClasses.h, with items held by shared pointers
// and one more shared field.
struct SharedGoodsSystem {
  std::vector<std::shared_ptr<Goods>> mGoodsList;

  static const SaveFieldTable<SharedGoodsSystem>& saveFields() {
    // The table is named "GoodsSystem", not after this struct, because the class name is part of
    // what the test compares byte for byte with a plain GoodsSystem.
    static const SaveFieldTable<SharedGoodsSystem> table(
        "GoodsSystem", {field("mGoodsList", &SharedGoodsSystem::mGoodsList)});
    return table;
  }
};

struct SharedHolder {
  std::shared_ptr<Goods> mFirst;
  std::shared_ptr<Goods> mSecond;

  static const SaveFieldTable<SharedHolder>& saveFields() {
    static const SaveFieldTable<SharedHolder> table(
        "SharedHolder",
        {field("mFirst", &SharedHolder::mFirst), field("mSecond", &SharedHolder::mSecond)});
    return table;
  }
};

TEST_F(SaveRoot, ListsOfSharedItemsWriteTheBytesOfListsOfItems) {
  const Goods a{101, 0, -1, 3, 2, 5, true};
  const Goods b{102, 2, 1, -1, 1, -128, false};
  SharedGoodsSystem shared;
  shared.mGoodsList = {std::make_shared<Goods>(a), std::make_shared<Goods>(b)};
  // Both structs save under the name GoodsSystem, so the plain one goes through a manager of its
  // own.
  SaveDataMgr plain;
  EXPECT_EQ(bytesOf(shared), bytesOf(plain, GoodsSystem{{a, b}}));

  const SharedGoodsSystem back = roundTrip(shared);
  ASSERT_EQ(back.mGoodsList.size(), 2u);
  // Loading makes new objects, so the items pointed to are compared, not the pointers.
  EXPECT_EQ(*back.mGoodsList[0], a);
  EXPECT_EQ(*back.mGoodsList[1], b);
}

TEST_F(SaveRoot, SharedFieldsLoadAsTheirOwnObjectsOrNone) {
  SharedHolder holder;
  // mSecond stays null, so one save covers both a present and an absent shared object.
  holder.mFirst = std::make_shared<Goods>(Goods{7, 1, 1, 1, 1, 1, false});
  const SharedHolder back = roundTrip(holder);
  ASSERT_NE(back.mFirst, nullptr);
  EXPECT_EQ(*back.mFirst, *holder.mFirst);
  EXPECT_EQ(back.mSecond, nullptr);
}

TEST_F(SaveRoot, TheRegisteredRootIsSavedAndLoaded) {
  EXPECT_FALSE(mMgr.DoSave());
  EXPECT_EQ(mMgr.DoLoad(), SaveLoadResult::NotFound);
  EXPECT_TRUE(logged("SaveDataMgr.DoSave 没有存档根对象"));

  GlobalData root = sampleGlobal();
  mMgr.SetRoot(root);
  ASSERT_TRUE(mMgr.DoSave());
  EXPECT_EQ(readBytes(savePath()), bytesOf(sampleGlobal()));

  // Emptying the registered object in place means the comparison after DoLoad() can only hold if
  // loading refilled this same object.
  root = GlobalData{};
  const GlobalData other;
  mMgr.ClearRoot(&other);  // not the root: kept
  EXPECT_EQ(mMgr.DoLoad(), SaveLoadResult::Loaded);
  EXPECT_TRUE(root == sampleGlobal());

  // Given the root's own address, ClearRoot does unregister it, so DoSave() fails as it did at the
  // start. The manager belongs to the fixture and outlives this local root.
  mMgr.ClearRoot(&root);
  EXPECT_FALSE(mMgr.DoSave());
}

}  // namespace
}  // namespace tl::savetest
