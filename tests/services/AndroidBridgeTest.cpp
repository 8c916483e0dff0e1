// The bridge to the hosting activity: the key@command answers (msgProcess), the advert status
// messages (OnGetMessage), the calls out through AndroidTools, the desktop activity's answers
// and the vibration through the same bridge.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "engine/Engine.h"
#include "services/AndroidSDKManager.h"
#include "services/AndroidTools.h"
#include "services/DesktopPlatform.h"
#include "sound/Vibrano.h"
#include "ui/ScreenTestSupport.h"

namespace tl {
namespace {

// An activity that records the calls and answers nothing (or throws, when told to).
class SilentActivity : public JavaActivity {
 public:
  // Registers itself as the activity and takes itself out again at its end. The tests declare it
  // after the Bridge, so it is gone before the game is torn down.
  SilentActivity() { AndroidTools::setActivity(this); }
  ~SilentActivity() override { AndroidTools::setActivity(nullptr); }
  std::vector<JavaCall> mCalls;
  bool mThrow = false;
  void call(std::string_view method, const BoxList& args) override {
    // The throw comes before the recording, so a failed call leaves nothing in mCalls.
    if (mThrow) throw std::runtime_error("java.lang.NoSuchMethodError");
    // The empty class name tells an instance call from a static one.
    mCalls.push_back({"", std::string(method), args});
  }
  void callStatic(std::string_view javaClass, std::string_view method,
                  const BoxList& args) override {
    mCalls.push_back({std::string(javaClass), std::string(method), args});
  }
  std::vector<std::string> methods() const {
    std::vector<std::string> names;
    for (const JavaCall& c : mCalls) names.push_back(c.mMethod);
    return names;
  }
};

struct Bridge {
  testing::GameDriver game{TL_PACK_RESOURCES};
  AndroidSDKManager& sdk() {
    // Looked up at each use; a scene without the manager ends the test with a readable message
    // instead of a null pointer.
    AndroidSDKManager* manager = AndroidSDKManager::Ins();
    if (!manager) throw std::runtime_error("no AndroidSDKManager in the scene");
    return *manager;
  }
  float timeScale() { return game.engine().time().timeScale(); }
  int logged(std::string_view text) {
    int n = 0;
    // An entry counts once however often it holds the text. The count covers the whole log of this
    // game, so later checks in a test include earlier lines.
    for (const auto& line : game.log().entries()) n += line.message.find(text) != std::string::npos;
    return n;
  }
  // A waiting request; its id is what the activity was handed.
  std::string request(SilentActivity& activity, int& succeeded, int& failed) {
    // The callbacks hold references, so the caller's counters must live as long as the request can
    // be answered. The id is taken from the newest recorded call, which means RequestAd has to
    // reach the activity before it returns.
    sdk().RequestAd(
        "place", [&] { ++succeeded; }, [&] { ++failed; });
    const JavaCall& call = activity.mCalls.back();
    EXPECT_EQ(call.mMethod, "requestAd");
    return std::get<std::string>(call.mArgs.at(0));
  }
};

TEST(AndroidBridge, AnswersOfAWaitingRequestRunOneActionOnceAndForgetIt) {
  struct Case {
    const char* command;
    int succeeded, failed;
    const char* line;
  };
  // Success and failure are recognised in several spellings, in either case and with further parts
  // after a bar. An unknown command such as "later" runs neither action, yet it uses up the
  // request too.
  const Case cases[] = {
      {"SUCCESS|x|y", 1, 0, "* SDK.onMsgFromSDK do sucess()"},
      {"true", 1, 0, "* SDK.onMsgFromSDK do sucess()"},
      {"1", 1, 0, "* SDK.onMsgFromSDK do sucess()"},
      {"Fail", 0, 1, "* SDK.onMsgFromSDK do fail()"},
      {"0", 0, 1, "* SDK.onMsgFromSDK do fail()"},
      {"later", 0, 0, "* AndroidSDKManager.onMsgFromIOS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // A new game for each case starts the log counts at zero.
    Bridge b;
    SilentActivity activity;
    int succeeded = 0, failed = 0;
    const std::string id = b.request(activity, succeeded, failed);
    EXPECT_EQ(b.logged("* SDK.RequestAd > id = " + id), 1);
    b.sdk().onMsgFromAndroid(id + "@" + c.command);
    EXPECT_EQ(succeeded, c.succeeded);
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(b.logged(c.line), 1);
    EXPECT_FALSE(b.sdk().m_hsList.contains(id));
    // The same answer again only logs.
    b.sdk().onMsgFromIOS(id + "@" + c.command);
    EXPECT_EQ(succeeded, c.succeeded);
    EXPECT_EQ(failed, c.failed);
    // Both deliveries log their key, hence 2, while the outcome line stays at 1 because the second
    // finds no waiting request. For "later" that line names onMsgFromIOS but already appears after
    // the Android call and is not added by the iOS one.
    EXPECT_EQ(b.logged("!!* SDK.onMsgFromSDK : key = " + id), 2);
    EXPECT_EQ(b.logged(c.line), 1);
  }
}

TEST(AndroidBridge, InitMessagesAndMessagesWithoutAnAtSignAreNotProcessed) {
  Bridge b;
  SilentActivity activity;
  int succeeded = 0, failed = 0;
  // The real id goes into the texts below, so a message that got through to processing could end
  // this request and would show.
  const std::string id = b.request(activity, succeeded, failed);
  for (const std::string& text :
       std::vector<std::string>{"init@" + id, "INIT@success", "InIt@x|y", id + "success"})
    b.sdk().onMsgFromAndroid(text);
  EXPECT_EQ(b.logged("!!* SDK.onMsgFromSDK"), 0);
  EXPECT_EQ(succeeded + failed, 0);
  EXPECT_TRUE(b.sdk().m_hsList.contains(id)) << "still waiting";
}

TEST(AndroidBridge, AnAdvertLoadingStopsGameTimeUntilItEndsOrAMinuteOfRealTimePassed) {
  Bridge b;
  SilentActivity activity;
  b.sdk().onMsgFromAndroid("pushstate@AdLoading");
  EXPECT_EQ(b.timeScale(), 0);
  b.sdk().onMsgFromAndroid("PushState@DisplayAdExit");
  // The name before the at sign and the state after it are matched without regard to case.
  EXPECT_EQ(b.timeScale(), 1);

  // The answer of a waiting request ends it too.
  int succeeded = 0, failed = 0;
  const std::string id = b.request(activity, succeeded, failed);
  b.sdk().onMsgFromAndroid("pushstate@adloading");
  EXPECT_EQ(b.timeScale(), 0);
  // No end state is sent here: the answer to the request alone must set the time scale back to 1.
  b.sdk().onMsgFromAndroid(id + "@success");
  EXPECT_EQ(b.timeScale(), 1);

  // An advert that never reports its end: the game goes on after a minute.
  b.sdk().onMsgFromAndroid("pushstate@AdLoading");
  // 59 seconds are below the limit and the next 1.1 bring it to 60.1. Game time stands still
  // meanwhile, so the limit has to be measured on real time or it would never be reached.
  b.game.advance(59);
  EXPECT_EQ(b.timeScale(), 0);
  b.game.advance(1.1);
  EXPECT_EQ(b.timeScale(), 1);
  // Only the third advert logs this; the two that ended properly must not.
  EXPECT_EQ(b.logged("the advert did not end in time"), 1);

  int started = 0;
  // The key is written with a capital D and the message with a small one, and the entry is still
  // found. AdPreload has no entry here, so it runs nothing and leaves the time scale alone.
  b.sdk().m_eventList["DisplayAdStart"] = [&] { ++started; };
  b.sdk().onMsgFromAndroid("pushstate@displayAdStart");
  b.sdk().onMsgFromAndroid("pushstate@AdPreload");
  EXPECT_EQ(started, 1);
  EXPECT_EQ(b.timeScale(), 1);
}

// Builds a status message with an empty body. The name is put in without JSON escaping, so it must
// not contain quotes or backslashes.
std::string head(std::string_view h) {
  return std::string(R"({"head":")") + std::string(h) + R"(","body":""})";
}

TEST(AndroidBridge, TheRewardedAdvertsStatusMessagesRunEachShowsCallbackOnce) {
  Bridge b;
  SilentActivity activity;
  int ok = 0, failed = 0;
  // Nothing loaded: a prompt, no call.
  b.sdk().showReward([&] { ++ok; }, [&] { ++failed; });
  // The prompt is looked for after one frame has run.
  b.game.step();
  EXPECT_EQ(testing::tips(b.game), std::vector<std::string>{"LoadRewardAdFailed"});
  EXPECT_TRUE(activity.mCalls.empty());

  b.sdk().OnGetMessage(head("load_rewarded_ads_success"));
  EXPECT_TRUE(b.sdk().mLoadRewardAdOk);
  b.sdk().showReward([&] { ++ok; }, [&] { ++failed; });
  ASSERT_EQ(activity.methods(), std::vector<std::string>{"showRewardedAds"});
  EXPECT_EQ(std::get<int32_t>(activity.mCalls[0].mArgs.at(0)), 0);
  // The first message ends the show and uses up both callbacks, so neither the repeated success
  // nor the late failure finds one to run.
  b.sdk().OnGetMessage(head("show_rewarded_ads_success"));
  b.sdk().OnGetMessage(head("show_rewarded_ads_success"));
  b.sdk().OnGetMessage(head("show_rewarded_ads_failed"));
  EXPECT_EQ(ok, 1) << "a repeated success message pays once";
  EXPECT_EQ(failed, 0) << "the show already ended";
  // One showRewardedAds and two fbLogEvent calls: the event is sent for the repeated message too,
  // unlike the reward.
  ASSERT_EQ(activity.mCalls.size(), 3u) << "one impression event per success message";
  EXPECT_EQ(activity.mCalls[1].mMethod, "fbLogEvent");
  EXPECT_EQ(std::get<std::string>(activity.mCalls[1].mArgs.at(1)),
            "激励广告成功展示！ ID:" + AndroidSDKManager::ADMOB_REWARD_ID);

  b.sdk().showReward([&] { ++ok; }, [&] { ++failed; });
  // The same endings in the other order: the failure comes first and wins, and ok keeps the 1 from
  // the earlier show.
  b.sdk().OnGetMessage(head("show_rewarded_ads_failed"));
  b.sdk().OnGetMessage(head("show_rewarded_ads_success"));
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(failed, 1);

  b.sdk().OnGetMessage(head("load_rewarded_ads_failed"));
  EXPECT_FALSE(b.sdk().mLoadRewardAdOk);
  b.sdk().OnGetMessage(head("load_interstitial_ads_success"));
  EXPECT_TRUE(b.sdk().mLoadInterstitialAdOk);
  b.sdk().OnGetMessage(head("share_success"));
  EXPECT_EQ(b.logged("AndroidSDKManager.OnGetMessage: " + head("share_success")), 1);
}

TEST(AndroidBridge, TheDesktopActivityAnswersAsTheJavaSideWouldAtTheNextFrame) {
  Bridge b;
  // The desktop activity is shared by the whole process, so calls recorded before this point are
  // dropped to make the list at the end exact.
  DesktopActivity::Ins().clear();
  int succeeded = 0, ok = 0, language = -1;
  b.sdk().RequestAd("place", [&] { ++succeeded; }, {});
  b.sdk().InitRewardAd();
  // language starts at -1, so the 0 expected later proves that the callback ran.
  b.sdk().SendGetLocalLanguage([&](int value) { language = value; });
  EXPECT_EQ(succeeded, 0) << "not inside the call";
  EXPECT_FALSE(b.sdk().mLoadRewardAdOk);
  b.game.step();
  EXPECT_EQ(succeeded, 1);
  EXPECT_TRUE(b.sdk().mLoadRewardAdOk);
  EXPECT_EQ(language, 0);
  EXPECT_EQ(b.logged("发送获取本地语言"), 1);

  b.sdk().showReward([&] { ++ok; }, {});
  // One frame is enough for both the success and the loading of the next advert.
  b.game.step();
  EXPECT_EQ(ok, 1);
  EXPECT_TRUE(b.sdk().mLoadRewardAdOk) << "the next one loaded";
  std::vector<std::string> methods;
  for (const JavaCall& c : DesktopActivity::Ins().calls()) methods.push_back(c.mMethod);
  // The closing fbLogEvent is not asked for by the test; it follows from the success message of
  // the show.
  EXPECT_EQ(methods,
            (std::vector<std::string>{"requestAd", "initRewardedAd", "SendGetLocalLanguage",
                                      "showRewardedAds", "fbLogEvent"}));
}

TEST(AndroidBridge, AFailingJavaCallIsLoggedAndTheGameGoesOn) {
  Bridge b;
  SilentActivity activity;
  activity.mThrow = true;
  // The exception must be caught inside the manager, or it would end the test here.
  b.sdk().InitBannerAd();
  b.sdk().ShowBannerAd();
  EXPECT_EQ(b.logged("AndroidSDKManager.initBannerAd: java.lang.NoSuchMethodError"), 1);
  EXPECT_EQ(b.logged("AndroidSDKManager.ShowBannerAd: java.lang.NoSuchMethodError"), 1);
  // Throwing is switched off so that a call would be recorded; only then does the empty list prove
  // that none was made.
  activity.mThrow = false;
  b.sdk()._platform = SDKPlatformEnum::IOS;
  b.sdk().LaunchCustomerFeedback();
  EXPECT_TRUE(activity.mCalls.empty()) << "no Java call off Android";
  EXPECT_FALSE(b.sdk().IsHasAd());
  EXPECT_EQ(b.logged("IsHasAd,111111"), 1);
}

TEST(AndroidBridge, AVibrationCallsTheStaticDoShakeOfTheVibrationClass) {
  Bridge b;
  SilentActivity activity;
  Vibrano::ShakePhone(120);
  ASSERT_EQ(activity.mCalls.size(), 1u);
  EXPECT_EQ(activity.mCalls[0].mClass, Vibrano::PackageName + "." + Vibrano::ClassName);
  EXPECT_EQ(activity.mCalls[0].mMethod, "DoShake");
  // std::get throws on another type, so this also requires the duration to be passed as a 64-bit
  // value.
  EXPECT_EQ(std::get<int64_t>(activity.mCalls[0].mArgs.at(0)), 120);
}

}  // namespace
}  // namespace tl
