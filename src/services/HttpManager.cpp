/*
 * Turns game events into signed form posts and checks the answers before the game sees them. The
 * public calls store their arguments in shared request fields and go through HttpSaveInfo(), which
 * builds the form, picks the address and posts it. Update() polls the client, which leads finished
 * requests to Answered(); that stores the user id or ranking data and then runs the caller's
 * callback. The shared fields are read when the request is made, so they must be set before it,
 * and later changes do not touch a request already posted. Score requests use the user id that an
 * earlier login answer stored.
 */
#include "services/HttpManager.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "app/Singleton.h"
#include "data/GlobalData.h"
#include "engine/Clock.h"
#include "util/BaseDebug.h"

namespace tl {

namespace {

constexpr int32_t kAchievementPointsParam = 1001000;
// The time between two beats. The length reported with a beat is TimePointNum, which Reset() sets
// to 30 separately, so a change to one must be made to the other.
constexpr float kBeatSeconds = 30;

// The service a kind goes to, and its path below the service's base address.
enum class Service { None, Leaderboard, Analytics, Player };
// The path has no leading slash and is appended to the base address as it is, so the separating
// slash has to come from the base.
struct Route {
  Service service;
  const char* path;
};

// A kind without a case, such as GetData or Save, gets Service::None, which HttpSaveInfo() takes
// as nothing to send. A new kind therefore needs an entry here as well as a form in BuildForm().
Route routeOf(HttpEnum kind) {
  switch (kind) {
    case HttpEnum::GetTime:
      return {Service::Player, "getArchiveTime"};
    case HttpEnum::ChannelPlayerInfo:
      return {Service::Player, "getChannelPlayerInfo"};
    case HttpEnum::GetRew:
      return {Service::Player, "receiveGift"};
    case HttpEnum::LoginHitPoint:
      return {Service::Analytics, "login"};
    case HttpEnum::GuideHitPoint:
      return {Service::Analytics, "guide"};
    case HttpEnum::VideoHitPoint:
      return {Service::Analytics, "video"};
    case HttpEnum::EventHitPoint:
      return {Service::Analytics, "custom_event"};
    case HttpEnum::TimeHitPoint:
      return {Service::Analytics, "online_time"};
    case HttpEnum::LoginAchTop:
      return {Service::Leaderboard, "login"};
    case HttpEnum::SetAchTop:
      return {Service::Leaderboard, "saveScore"};
    case HttpEnum::GetAchTop:
      return {Service::Leaderboard, "getScoreRank"};
    default:
      return {Service::None, ""};
  }
}

// The request fields that tell one request from another, for the offline log line (no ids).
std::string fieldsOf(const HttpManager& http, HttpEnum kind) {
  switch (kind) {
    case HttpEnum::GuideHitPoint:
      return fmt::format(" cid={} type={}", http.cid, static_cast<int>(http.nowGuidetype));
    case HttpEnum::EventHitPoint:
      return " event=" + http.eventname;
    case HttpEnum::SetAchTop:
      return fmt::format(" score={}", GlobalData::Ins().GetExParamI(kAchievementPointsParam));
    default:
      return {};
  }
}

std::string decimal(int64_t value) {
  return std::to_string(value);
}

}  // namespace

HttpManager& HttpManager::Ins() {
  return Singleton<HttpManager>::Ins();
}

std::string_view HttpManager::kindName(HttpEnum kind) {
  // Indexed by the enum's value, so the order must follow HttpEnum; a value past the end gives
  // "?".
  static constexpr std::array<std::string_view, 13> names = {
      "GetData",       "Save",          "GetTime",      "LoginHitPoint",     "GuideHitPoint",
      "VideoHitPoint", "EventHitPoint", "TimeHitPoint", "ChannelPlayerInfo", "GetRew",
      "LoginAchTop",   "SetAchTop",     "GetAchTop"};
  const auto index = static_cast<size_t>(kind);
  return index < names.size() ? names[index] : "?";
}

int64_t HttpManager::GetTimesTamp() {
  return engine::wallClock().unixSeconds();
}

const ServiceSettings& HttpManager::Settings() {
  // Loaded at first use and then kept, so the offline warning below appears once per load.
  if (!mSettings) {
    mSettings = std::make_unique<ServiceSettings>(LoadServiceSettings());
    // An id set before the first use is kept; the configured one only fills a gap. UseSettings()
    // instead replaces it in every case.
    if (MOpenId.empty()) MOpenId = mSettings->mOpenId;
    appid = mSettings->mAppId;
    Unitid = mSettings->mUnitId;
    if (!mSettings->online()) {
      BaseDebug::printWarning(
          fmt::format("HttpManager: the service settings cannot be used ({}); the game runs "
                      "offline, requests are logged and not sent",
                      fmt::join(mSettings->mProblems, "; ")));
    }
  }
  return *mSettings;
}

// Settings given here stop Settings() from loading its own. The old object is destroyed, so a
// reference obtained from Settings() earlier must not be used afterwards.
void HttpManager::UseSettings(ServiceSettings settings) {
  mSettings = std::make_unique<ServiceSettings>(std::move(settings));
  MOpenId = mSettings->mOpenId;
  appid = mSettings->mAppId;
  Unitid = mSettings->mUnitId;
}

void HttpManager::Reset() {
  // Cancelled first, so that no answer to an old request can later fill in the user id or ranking
  // data cleared below.
  mClient.cancelAll();
  // The next call of Settings() loads them again and, as MOpenId is cleared too, takes the
  // configured id.
  mSettings.reset();
  mUid.clear();
  mAchTopData = nlohmann::json();
  mJson = nlohmann::json();
  MOpenId.clear();
  Adname = std::string(1, '0');  // (a literal assignment trips a false GCC 12 warning)
  AdType = VidioType::Show;
  mRewID.clear();
  cid.clear();
  nowGuidetype = Guidetype::Into;
  eventname.clear();
  mMacKey.clear();
  mAccessToken.clear();
  code.clear();
  appid.clear();
  Unitid.clear();
  platform = source = node = 1;
  mDataList.clear();
  mCurSTimestamp = 0;
  mHttpEnum = HttpEnum::GetData;
  TimeCont = kBeatSeconds;
  TimePointNum = 30;
}

// Returns the shared mDataList, which the next call overwrites; a caller that needs the form for
// longer must copy it.
const FormFields& HttpManager::BuildForm(HttpEnum kind) {
  // Must come before the fields are read: the first call of Settings() may fill in MOpenId, appid
  // and Unitid.
  const ServiceSettings& settings = Settings();
  mDataList.clear();
  mCurSTimestamp = GetTimesTamp();
  const std::string timestamp = decimal(mCurSTimestamp);
  // A reference, so the assignments to f in the cases below replace the contents of mDataList
  // itself.
  FormFields& f = mDataList;
  // The common analytics fields, in their order.
  auto hitPointPublicForm = [&] {
    f.emplace_back("appid", appid);
    f.emplace_back("userId", MOpenId);
    f.emplace_back("platform", decimal(platform));
    f.emplace_back("source", decimal(source));
    f.emplace_back("node", decimal(node));
    f.emplace_back("timestamp", timestamp);
  };
  // The leaderboard key also signs the player service's requests; only the analytics cases switch
  // to their own key.
  const std::string* key = &settings.mLeaderboardKey;
  switch (kind) {
    case HttpEnum::GetData:
    case HttpEnum::Save:
      return mDataList;
    case HttpEnum::GetTime:
      f = {{"uid", MOpenId}, {"timestamp", timestamp}};
      break;
    case HttpEnum::ChannelPlayerInfo:
      f = {{"timestamp", timestamp}, {"token", code}};
      break;
    case HttpEnum::GetRew:
      f = {{"uid", MOpenId}, {"timestamp", timestamp}, {"giftCode", mRewID}};
      break;
    case HttpEnum::LoginAchTop:
      f = {{"macKey", mMacKey}, {"accessToken", mAccessToken}, {"timestamp", timestamp}};
      break;
    case HttpEnum::SetAchTop:
      f = {{"uid", mUid},
           {"timestamp", timestamp},
           {"score", decimal(GlobalData::Ins().GetExParamI(kAchievementPointsParam))}};
      break;
    case HttpEnum::GetAchTop:
      f = {{"uid", mUid}, {"timestamp", timestamp}};
      break;
    case HttpEnum::LoginHitPoint:
      hitPointPublicForm();
      key = &settings.mAnalyticsKey;
      break;
    case HttpEnum::GuideHitPoint:
      hitPointPublicForm();
      f.emplace_back("cid", cid);
      f.emplace_back("type", decimal(static_cast<int32_t>(nowGuidetype)));
      key = &settings.mAnalyticsKey;
      break;
    case HttpEnum::VideoHitPoint:
      hitPointPublicForm();
      f.emplace_back("name", Adname);
      f.emplace_back("type", decimal(static_cast<int32_t>(AdType)));
      f.emplace_back("unitId", Unitid);
      key = &settings.mAnalyticsKey;
      break;
    case HttpEnum::EventHitPoint:
      hitPointPublicForm();
      f.emplace_back("event", eventname);
      key = &settings.mAnalyticsKey;
      break;
    case HttpEnum::TimeHitPoint:
      hitPointPublicForm();
      f.emplace_back("len", decimal(TimePointNum));
      key = &settings.mAnalyticsKey;
      break;
    default:
      mDataList.clear();
      return mDataList;
  }
  // Computed before the sign field is added, so the signature covers every other field but not
  // itself.
  const std::string sign = FormSign(f, *key);
  f.emplace_back("sign", sign);
  return mDataList;
}

std::string HttpManager::UrlOf(HttpEnum kind) {
  const Route route = routeOf(kind);
  const ServiceSettings& settings = Settings();
  switch (route.service) {
    case Service::Leaderboard:
      return settings.mLeaderboardUrl + route.path;
    case Service::Analytics:
      return settings.mAnalyticsUrl + route.path;
    case Service::Player:
      return settings.mPlayerUrl + route.path;
    case Service::None:
      break;
  }
  return {};
}

// The callback runs only after an accepted answer. Offline, on a refused address or after a failed
// request it is dropped, so a caller must not wait for it to release something.
void HttpManager::HttpSaveInfo(HttpEnum kind, CallBack<> call) {
  const std::string name(kindName(kind));
  if (routeOf(kind).service == Service::None) return;  // GetData and Save send nothing
  if (!Settings().online()) {
    BaseDebug::println(
        fmt::format("HttpManager (offline): {}{} not sent", name, fieldsOf(*this, kind)));
    return;
  }
  mHttpEnum = kind;
  // A copy, because building another form clears the shared list.
  const FormFields form = BuildForm(kind);
  const std::string url = UrlOf(kind);
  std::string why;
  const bool sent = mClient.post(
      url, form, Settings().mTimeoutMs,
      [this, kind, call = std::move(call)](const HttpResult& result) {
        Answered(kind, call, result);
      },
      &why);
  if (!sent) BaseDebug::printWarning(fmt::format("HttpManager: {} not sent: {}", name, why));
}

// Accepts an answer only if it is a JSON object with an integer errcode of 0 and an object under
// data. For a login, {"errcode":0,"data":{"uid":"u1"}} sets mUid to "u1", while an errcode of "0"
// in quotes is rejected. Every rejection logs a warning and returns before mUid, mAchTopData or
// mJson changes.
void HttpManager::Answered(HttpEnum kind, const CallBack<>& call, const HttpResult& result) {
  const std::string name(kindName(kind));
  switch (result.mOutcome) {
    case HttpOutcome::ConnectError:
      BaseDebug::printWarning(fmt::format("连接错误 {}: {}", name, result.mError));
      return;
    case HttpOutcome::ProtocolError:
      BaseDebug::printWarning(
          fmt::format("协议错误 {}: HTTP {}，{} 字节", name, result.mStatus, result.mBody.size()));
      return;
    case HttpOutcome::DataError:
      BaseDebug::printWarning(fmt::format("数据错误 {}: {}", name, result.mError));
      return;
    case HttpOutcome::Done:
      break;
  }
  BaseDebug::println("完成");
  BaseDebug::printWarning(fmt::format("拉取枚举：{}，=======服务器返回值：HTTP {}，{} 字节", name,
                                      result.mStatus, result.mBody.size()));
  auto dataError = [&](std::string_view why) {
    BaseDebug::printWarning(fmt::format("数据错误 {}: {}", name, why));
  };
  // With exceptions turned off, a malformed body gives a discarded value, which the next line
  // tests.
  nlohmann::json json = nlohmann::json::parse(result.mBody, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return dataError("the answer is not a JSON object");
  const auto errcode = json.find("errcode");
  if (errcode == json.end() || !errcode->is_number_integer()) {
    return dataError("the answer has no \"errcode\"");
  }
  if (errcode->get<int64_t>() != 0) {
    return dataError(fmt::format("the service refused it (errcode {})", errcode->get<int64_t>()));
  }
  const auto data = json.find("data");
  if (data == json.end() || !data->is_object()) return dataError("the answer has no \"data\"");
  if (kind == HttpEnum::LoginAchTop || kind == HttpEnum::ChannelPlayerInfo) {
    const auto uid = data->find("uid");
    if (uid == data->end() || !uid->is_string()) return dataError("the answer has no \"uid\"");
    mUid = uid->get<std::string>();
  } else if (kind == HttpEnum::GetAchTop) {
    // Copied rather than moved out, because data points into json, which is kept whole in mJson
    // below.
    mAchTopData = *data;
  }
  mJson = std::move(json);
  // Comes last, so the callback can already read mUid, mAchTopData and mJson.
  call();
}

void HttpManager::Update(float gameDeltaTime) {
  // Counts down game time, so a time scale of 0 halts the beat. With 0.01 s left, a frame of 0.016
  // s sends one beat and restarts at 30; the overshoot is not carried over, and a very long frame
  // still sends just one.
  if (TimeCont > 0) {
    TimeCont -= gameDeltaTime;
    if (TimeCont <= 0) {
      HttpTimeHitPoint();
      TimeCont = kBeatSeconds;
    }
  }
  // Outside the countdown, so answers keep arriving while game time stands still.
  mClient.poll();
}

void HttpManager::HttpLoginHitPoint() {
  HttpSaveInfo(HttpEnum::LoginHitPoint);
}

// mUid changes only when the answer arrives, so requests that carry it belong in the callback or
// later.
void HttpManager::SetUid(std::string_view macKey, std::string_view accessToken, CallBack<> call) {
  mMacKey = std::string(macKey);
  mAccessToken = std::string(accessToken);
  HttpSaveInfo(HttpEnum::LoginAchTop, std::move(call));
}

// The advert's name is not a parameter: the form takes it from Adname, which has to be set
// beforehand.
void HttpManager::HttpVideoHitPoint(VidioType type) {
  AdType = type;
  HttpSaveInfo(HttpEnum::VideoHitPoint);
}

void HttpManager::HttpTimeHitPoint() {
  HttpSaveInfo(HttpEnum::TimeHitPoint);
}

void HttpManager::GetHttpRew(std::string_view giftCode, CallBack<> call) {
  mRewID = std::string(giftCode);
  HttpSaveInfo(HttpEnum::GetRew, std::move(call));
}

void HttpManager::HttpGuideHitPoint(std::string_view stepId, Guidetype type) {
  cid = std::string(stepId);
  nowGuidetype = type;
  HttpSaveInfo(HttpEnum::GuideHitPoint);
}

void HttpManager::HttpEventHitPoint(std::string_view eventName) {
  eventname = std::string(eventName);
  BaseDebug::printWarning(fmt::format("打点事件名称：{}", eventname));
  HttpSaveInfo(HttpEnum::EventHitPoint);
}

}  // namespace tl
