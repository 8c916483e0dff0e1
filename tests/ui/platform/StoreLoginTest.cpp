// The store login as a player meets it on a desktop: the main menu's login button opens the
// local account's dialog; a name and OK log in (the menu enters, the analytics and leaderboard
// learn the player, the guide step "1" goes out Into then Over, once per saved game); cancel
// changes nothing. The account is kept in the data folder for the next start, which finds it
// silently; logging out deletes it. The compliance service's 9002 ends the game the normal way.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/GlobalData.h"
#include "services/DesktopPlatform.h"
#include "services/HttpManager.h"
#include "services/SDKManager.h"
#include "ui/menu/MenuTestSupport.h"

namespace tl {
namespace {

// Runs the login from the menu button through the dialog to the services, and reads the outcome
// from the menu, the log, GlobalData and the account file. atLoginButtons brings a game to the
// point where the login can be pressed, logIn goes through the dialog, and writeAccount puts an
// account in place for the silent check at the start. The log is the main witness: lines() picks
// out the messages holding a text, so both their number and their order can be checked.
const std::string kLogin = testing::kTop + "LoginUI/Panel/";

// Consent is given in the setup, so the start skips the privacy window and goes straight to
// loading; 3.1 seconds then outlast the loading bar. The extra setup runs in the same callback, so
// stored accounts and service answers are in place before the login check.
std::unique_ptr<testing::GameDriver> atLoginButtons(const std::function<void()>& more = {}) {
  auto game = testing::startGame({}, [&] {
    GlobalData::Ins().Agreet = true;
    if (more) more();
  });
  game->advance(3.1);
  return game;
}

// The log lines holding text, in order.
std::vector<std::string> lines(testing::GameDriver& game, std::string_view text) {
  std::vector<std::string> found;
  for (const auto& line : game.log().entries())
    if (line.message.find(text) != std::string::npos) found.push_back(line.message);
  return found;
}

void logIn(testing::GameDriver& game, std::string_view name) {
  game.click(testing::kMain + "Btn_Wact");
  game.typeText(kLogin + "Input", name);
  game.click(kLogin + "Btn_Ok");
  // The result of OK is not there at once; these frames let it reach the menu and the services.
  game.step(2);
}

// The name and id go into the JSON unescaped, so they must not hold quotes or backslashes. The
// folder is made first because ofstream does not create it, and the temporary stream closes at the
// end of its statement, so the file is complete when the game reads it.
void writeAccount(const std::string& name, const std::string& openId) {
  const auto file = DesktopStore::accountFile();
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << R"({"name":")" << name << R"(","openId":")" << openId
                      << R"(","accessToken":"a1","macKey":"m1"})";
}

TEST(StoreLogin, ANameAndOkLogInEnterTheMenuAndSendTheGuideStepIntoThenOverOnce) {
  auto game = atLoginButtons();
  EXPECT_EQ(lines(*game, "当前未登录").size(), 1u) << "no stored account at the start";
  logIn(*game, "山中旅人");
  EXPECT_FALSE(isOpen(*game, testing::kTop + "LoginUI"));
  EXPECT_TRUE(isOpen(*game, testing::kMain + "Btn_Start"));
  // misLoding is -1 before the player enters, 0 after entering without the store and 1 after a
  // store login.
  EXPECT_EQ(GlobalData::Ins().misLoding, 1);
  EXPECT_EQ(GlobalData::Ins().mName, "山中旅人");
  EXPECT_EQ(SDKManager::Ins().Lg.getUserName(), "山中旅人");

  const auto account = DesktopStore::stored();
  ASSERT_TRUE(account);
  EXPECT_EQ(account->mName, "山中旅人");
  EXPECT_EQ(account->mOpenId.size(), 28u);
  EXPECT_EQ(HttpManager::Ins().MOpenId, account->mOpenId);
  // st_mode also carries the file type, so the mask keeps just the permission bits for the
  // comparison.
  struct stat info {};
  ASSERT_EQ(::stat(DesktopStore::accountFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600) << "owner-only";
  // The account's token and key must not appear in any log line, whichever part of the login wrote
  // it.
  for (const auto& line : game->log().entries()) {
    EXPECT_EQ(line.message.find(account->mAccessToken), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find(account->mMacKey), std::string::npos) << line.message;
  }

  EXPECT_EQ(lines(*game, "LoginAchTop").size(), 1u) << "the leaderboard login";
  EXPECT_EQ(lines(*game, "TapTap 登录成功 profile: ").size(), 1u);
  EXPECT_EQ(lines(*game, "开始认证前").size(), 1u);
  EXPECT_EQ(lines(*game, "开始认证后").size(), 1u);
  // Comparing the whole list fixes the order as well as the count: type 1 goes out before type 2,
  // each once.
  EXPECT_EQ(
      lines(*game, "GuideHitPoint cid=1"),
      (std::vector<std::string>{"HttpManager (offline): GuideHitPoint cid=1 type=1 not sent",
                                "HttpManager (offline): GuideHitPoint cid=1 type=2 not sent"}));
  EXPECT_TRUE(GlobalData::Ins().FITL);
}

TEST(StoreLogin, CancelLogsThePlatformsCancelAndChangesNothing) {
  auto game = atLoginButtons();
  game->click(testing::kMain + "Btn_Wact");
  game->click(kLogin + "Btn_Cancel");
  game->step(2);
  EXPECT_FALSE(isOpen(*game, testing::kTop + "LoginUI"));
  EXPECT_EQ(lines(*game, "encounter exception:80002 message:").size(), 1u);
  EXPECT_EQ(lines(*game, "登录取消").size(), 1u);
  EXPECT_TRUE(isOpen(*game, testing::kMain + "Btn_Wact"));
  EXPECT_FALSE(isOpen(*game, testing::kMain + "Btn_Start"));
  // Still the value from before entering, so a cancelled login does not count as playing without
  // one.
  EXPECT_EQ(GlobalData::Ins().misLoding, -1);
  EXPECT_FALSE(DesktopStore::stored());
  EXPECT_TRUE(lines(*game, "GuideHitPoint").empty());
}

TEST(StoreLogin, AStoredAccountIsFoundSilentlyAndLoggingOutDeletesIt) {
  for (const bool seenGuide : {false, true}) {
    SCOPED_TRACE(seenGuide ? "guide seen" : "first login");
    // Both the account and the guide flag must be set before the start, since the silent check
    // runs without a press and enters the menu by itself.
    auto game = atLoginButtons([seenGuide] {
      writeAccount("云游客", "tl-0123456789abcdef012345678");
      GlobalData::Ins().FITL = seenGuide;
    });
    EXPECT_EQ(lines(*game, "已登录").size(), 1u);
    EXPECT_TRUE(lines(*game, "当前未登录").empty());
    EXPECT_TRUE(isOpen(*game, testing::kMain + "Btn_Start")) << "the menu entered by itself";
    EXPECT_FALSE(isOpen(*game, testing::kTop + "LoginUI"));
    EXPECT_EQ(HttpManager::Ins().MOpenId, "tl-0123456789abcdef012345678");
    EXPECT_TRUE(lines(*game, "TapTap 登录成功 profile: ").empty()) << "the check logs less";
    // FITL already set means the guide step has gone out before, so no line is expected; otherwise
    // there are two, Into and Over.
    EXPECT_EQ(lines(*game, "GuideHitPoint cid=1").size(), seenGuide ? 0u : 2u);

    SDKManager::Ins().TTOutLoginGame();
    EXPECT_FALSE(std::filesystem::exists(DesktopStore::accountFile()));
    // With the old lines gone, the one counted below can come only from the new check.
    game->log().clear();
    SDKManager::Ins().CheackLogin([] { FAIL() << "no login after logging out"; });
    game->step(2);
    EXPECT_EQ(lines(*game, "当前未登录").size(), 1u);
  }
}

TEST(StoreLogin, ComplianceCode9002QuitsTheNormalWayAndTheSaveIsWritten) {
  auto game = atLoginButtons([] { DesktopCompliance::Ins().mCode = 9002; });
  // Removed first, so that finding the file at the end proves that quitting wrote it.
  std::filesystem::remove(game->save());
  logIn(*game, "守夜人");
  game->step(2);
  EXPECT_EQ(lines(*game, "code: 9002 error Message: ").size(), 1u);
  EXPECT_FALSE(game->engine().isRunning());
  EXPECT_EQ(lines(*game, "程序强制退出 存档后").size(), 1u) << "the quit hooks ran";
  EXPECT_TRUE(std::filesystem::exists(game->save())) << "the quit save";
}

TEST(StoreLogin, OtherComplianceAnswersAreOnlyLogged) {
  // The same path as with 9002 and only the code differs, so the engine still running shows that
  // quitting depends on the code.
  auto game = atLoginButtons([] { DesktopCompliance::Ins().mCode = 500; });
  logIn(*game, "守夜人");
  game->step(2);
  EXPECT_EQ(lines(*game, "code: 500 error Message: ").size(), 1u);
  EXPECT_TRUE(game->engine().isRunning());
}

}  // namespace
}  // namespace tl
