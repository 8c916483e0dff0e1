#include "lint/TableCheck.h"

#include <gtest/gtest.h>

#include "data/RingsFixture.h"
#include "engine/TestDriver.h"
#include "game/GameBuild.h"
#include "game/GameState.h"

namespace tl {
namespace {

// The checks over the whole test pack, loaded as the game loads it.
std::vector<std::string> packErrors() {
  std::vector<std::string> errors;
  {
    engine::TestDriver game(TL_PACK_RESOURCES, buildGame);
    game.step();
    errors = CheckTables();
  }
  resetGameState();
  return errors;
}

bool reported(const std::vector<std::string>& errors, std::string_view text) {
  for (const std::string& error : errors)
    if (error.find(text) != std::string::npos) return true;
  return false;
}

// The story world's page holds one broken row per mistake (2980 on), none reachable.
TEST(TableCheck, EachMistakeIsReportedWithItsPageAndId) {
  const std::vector<std::string> errors = packErrors();
  for (const char* expected : {
           "TxtGameWorldEvt_Story id 2980：nextEvtsParam 第1条 [-1|5] 的长度不对",
           "TxtGameWorldEvt_Story id 2981：nextEvtsParam 第1条 [-2|2999|1] 的对话组 2999 "
           "里没有事件",
           "TxtGameWorldEvt_Story id 2982：chooseNames 有 2 个选项，chooseEvtIDList 有 1 组",
           "TxtGameWorldEvt_Story id 2983：Prices 的奖励 2999 不存在（GoodsPrice）",
           "对话组 2900 跨了多个世界的页：TxtGameWorldEvt_Story、TxtGameWorldEvt_StoryB",
           "TxtGameWorldEvt_Story id 2985：nextEvtsParam 第1条 [2998] 的 事件 2998 不存在",
           "TxtGameWorldEvt_Story id 2986：nextEvtsParam 第1条 [-4|1] 的形式 -4 不存在",
           "TxtGameWorldEvt_Story id 2950：既没有选项也没有 nextEvtsParam",
           "TxtGameWorldEvt_Story id 2986：这个对话事件从世界 1004 的开头走不到",
           "ConditionEvt_Story id 2971：stdValueParams 第1项 [1003|-1] 应有 3 个数",
           // Picking 发呆 reads the mark 2904, which nothing in the world gives.
           "ConditionEvt_Story id 2972：读了局内物品 2904（欠账记号），但从世界 1004 "
           "的开头没有一条路"
           "先给它",
           // The lead's worlds of the pack leave out the death event and the end.
           "WorldData id 1000：deadEvt 的 事件 -1 不存在",
           "WorldData id 1001：没有 startEvts",
           "WorldData id 1003：从开头与死亡事件出发到不了结局",
           "ShowUIEvt_Story id 2991：parentName \"TopLayer\" 不是窗口层",
       })
    EXPECT_TRUE(reported(errors, expected)) << expected;
  // The playable rows of the story world and the world itself are sound: its end is reachable.
  for (const std::string& error : errors) {
    EXPECT_EQ(error.find("WorldData id 1004"), std::string::npos) << error;
    for (const int32_t id : {2901, 2902, 2903, 2904, 2905, 2906, 2907, 2908, 2960, 2961, 2962})
      EXPECT_EQ(error.find("TxtGameWorldEvt_Story id " + std::to_string(id)), std::string::npos)
          << error;
    EXPECT_EQ(error.find("ConditionEvt_Story id 2970"), std::string::npos) << error;
    // The potion 510 can be carried in from the account: it counts as set.
    EXPECT_EQ(error.find("局内物品 510"), std::string::npos) << error;
    EXPECT_EQ(error.find("Price_Story"), std::string::npos) << error;
  }
}

// The rings of RingsFixture.h, each once with its ids, by the page and id of its smallest member.
using TableRingsTest = testing::RingsFixture;

TEST_F(TableRingsTest, EachRingIsReportedOnceWithItsIds) {
  const std::vector<std::string> expected = {
      "Calculate id 95：公式循环引用（求值时这一项按 0 计）：95 → 95",
      "Calculate id 96：公式循环引用（求值时这一项按 0 计）：96 → 97 → 96",
      "CustomParam_Global id 3080：关联参数（conneceID）成环：3080 → 3081 → 3080",
      "CustomParam_Global id 3082：关联参数（conneceID）成环：3082 → 3082",
      "CustomParam_Hero id 3083：关联参数（conneceID）成环：3083 → 3084 → 3083",
      "AutoCalculate id 90：自动公式写入的参数又触发自动公式，成环：90 → 90",
      "AutoCalculate id 91：自动公式写入的参数又触发自动公式，成环：91 → 91",
      // 92 writes 3085, whose connection changes 3086, whose broadcast starts 92.
      "AutoCalculate id 92：自动公式写入的参数又触发自动公式，成环：92 → 92",
  };
  EXPECT_EQ(CheckRings(), expected);
  // The whole check reports them too.
  const std::vector<std::string> all = CheckTables();
  for (const std::string& ring : expected) EXPECT_TRUE(reported(all, ring)) << ring;
}

TEST(TableCheck, ThePackHasNoRings) {
  for (const std::string& error : packErrors()) {
    EXPECT_EQ(error.find("成环"), std::string::npos) << error;
    EXPECT_EQ(error.find("循环引用"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tl
