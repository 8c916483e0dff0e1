/*
 * Checks that pressing one choice disables those linked through a shared list, while a choice
 * built from the same ids but never linked stays pressable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "rules/DialogChooseContent.h"

namespace tl {
namespace {

TEST(DialogChooseContent, TheFirstPressAmongLinkedChoicesDisablesThemAllUntilCleared) {
  const std::vector<int32_t> ids = {1, 2};
  DialogChooseContent a("甲", ids), b("乙", ids), alone("丙", ids);
  auto shown = std::make_shared<DialogChooseContent::ChooseList>();
  a.InitConnectChooseList(shown);
  b.InitConnectChooseList(shown);
  a.InitConnectChooseList(shown);
  EXPECT_EQ(shown->size(), 2u) << "a choice is linked once";

  b.DoPress();
  EXPECT_FALSE(a.mCanPress);
  EXPECT_FALSE(b.mCanPress);
  EXPECT_TRUE(alone.mCanPress);

  // Clear works on one choice only: a lets go of the list, b stays disabled.
  a.Clear();
  EXPECT_TRUE(a.mCanPress);
  EXPECT_EQ(a.mEffBtnList, nullptr);
  EXPECT_FALSE(b.mCanPress);
}

}  // namespace
}  // namespace tl
