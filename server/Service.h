// Service: the endpoints of the game's web forms over a Store. Every form is checked in the same
// order: its field set, its signature, its timestamp, the replay guard, the player's rate; then
// the endpoint answers. Answers are JSON: {"errcode":0,"msg":"ok","data":{...}} or a refusal
// {"errcode":N,"msg":"..."} with an HTTP status of 400 or above.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "RateLimiter.h"
#include "Settings.h"
#include "Store.h"

namespace httplib {
class Server;
}

namespace tl::server {

// The refusal codes of the wire protocol.
enum class ErrCode : int {
  Ok = 0,
  BadFields = 1,
  BadSign = 2,
  StaleTimestamp = 3,
  Replay = 4,
  BadUid = 5,
  RateLimited = 6,
  BadScore = 7,
  UnknownGift = 8,
  GiftTaken = 9,
  ServerFault = 10,
};

struct Answer {
  int status = 200;
  std::string body;
};

class Service {
 public:
  // unixNow gives the server's clock in Unix seconds, steadyNow seconds of a steady clock.
  Service(Store& store, const Settings& settings, std::function<int64_t()> unixNow,
          std::function<double()> steadyNow);

  // The answer to a POST of body (form-encoded) to path from address.
  Answer Post(std::string_view path, const std::string& body, const std::string& address);

  // Routes /health, the POST endpoints, 404s and the request log on the server.
  void Install(httplib::Server& server);

 private:
  Store& mStore;
  const Settings& mSettings;
  std::function<int64_t()> mUnixNow;
  std::function<double()> mSteadyNow;
  RateLimiter mByAddress;
  RateLimiter mByUid;
};

// True when the form's "sign" is the signature of its other fields with key (compared in
// constant time; only the lowercase hexadecimal digest matches).
bool SignatureMatches(const std::map<std::string, std::string>& form, std::string_view key);

// Allowed time between a form's timestamp and the server's clock, and how long a signature is
// remembered.
inline constexpr int64_t kTimestampWindow = 300;

}  // namespace tl::server
