// Gem composing played through the terminal front end's view, as a player at a terminal plays
// it: each step reads the view of the scene and presses a key it shows, delivered the way the
// terminal backend delivers it (the key against the view on screen, a frame with its events, a
// frame with the releases held back).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "ui/TerminalPlayer.h"
#include "ui/space/SpaceTestSupport.h"

namespace tl {
namespace {

using testing::Gems;
using testing::TerminalPlayer;

TEST(SpaceTerminal, GemsAreComposedOverTwoRowsThroughTheTerminalView) {
  auto game = testing::menuWithGems({12, 3, 0, 0});
  TerminalPlayer terminal(*game);
  terminal.pressLabelled("个人空间");
  ASSERT_TRUE(testing::isOpen(*game, testing::kSpace)) << terminal.screen();
  terminal.pressLabelled("合成宝石");
  ASSERT_TRUE(testing::isOpen(*game, testing::kCompose)) << terminal.screen();

  terminal.press(terminal.keyOfNode("Btn_Add", "Com1"));
  terminal.press(terminal.keyOfNode("Btn_Add", "Com1"));
  EXPECT_TRUE(terminal.showsExactly("12-10")) << terminal.screen();
  EXPECT_TRUE(terminal.showsExactly("3+2")) << terminal.screen();
  terminal.press(terminal.keyOfNode("Btn_Com1"));
  EXPECT_EQ(testing::liveGems(), (Gems{2, 5, 0, 0}));

  terminal.press(terminal.keyOfNode("Btn_Add", "Com2"));
  terminal.press(terminal.keyOfNode("Btn_Com2"));
  EXPECT_EQ(testing::liveGems(), (Gems{2, 0, 1, 0}));
  EXPECT_EQ(game->text(testing::kCompose + "Com2R"), "1");
  EXPECT_EQ(game->text(testing::kMoney + "Blue/Num"), "1");

  terminal.pressLabelled("关闭");
  EXPECT_FALSE(testing::isOpen(*game, testing::kCompose)) << terminal.screen();
  terminal.pressLabelled("返回");
  EXPECT_FALSE(testing::isOpen(*game, testing::kSpace)) << terminal.screen();
  EXPECT_FALSE(testing::isOpen(*game, testing::kMoney));
}

}  // namespace
}  // namespace tl
