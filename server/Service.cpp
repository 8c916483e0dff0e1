/*
 * Answers the signed form posts of the leaderboard, player-data and analytics endpoints in JSON.
 * Install connects Post to an HTTP server, and Post itself works on plain strings, so it can be
 * called without one. Post checks in a fixed order: address bucket, path, exact set of fields,
 * signature, clock window, player bucket, replay record; only then does it do the endpoint's own
 * work. The first check that fails decides the answer, and the store is not touched before the
 * replay record. Both clocks are passed in as functions, so the caller decides what time it is.
 */
#include "Service.h"

#include <fmt/format.h>
#include <httplib.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "Ids.h"
#include "util/FormSign.h"

namespace tl::server {
namespace {

using nlohmann::json;

// The HTTP status gives the broad class and errcode the precise reason. Building the body as json
// takes care of the escaping.
Answer Refuse(int status, ErrCode code, std::string_view message) {
  return {status, json{{"errcode", static_cast<int>(code)}, {"msg", message}}.dump()};
}

// Success carries the same errcode field as a refusal, with 0, so a client can test that one
// field.
Answer Ok(json data) {
  return {200, json{{"errcode", 0}, {"msg", "ok"}, {"data", std::move(data)}}.dump()};
}

// Answers -1 for anything that is not a hexadecimal digit; Decode uses the same value for a
// position past the end.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Form decoding: "+" is a space, %XX a byte; false on a broken escape.
bool Decode(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%') {
      // A cut-off escape fails like a wrong digit: in "%4" at the end, low is -1. "%E9" gives 14 *
      // 16 + 9 = 233, and the index then skips the two digits.
      const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
      const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
      if (high < 0 || low < 0) return false;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return true;
}

// The form's fields, or nullopt when it is malformed or names a field twice.
std::optional<std::map<std::string, std::string>> ParseForm(std::string_view body) {
  std::map<std::string, std::string> fields;
  while (!body.empty()) {
    const auto amp = body.find('&');
    const std::string_view pair = body.substr(0, amp);
    body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
    // Stray separators are tolerated: "a=1&&b=2&" gives two fields.
    if (pair.empty()) continue;
    const auto equals = pair.find('=');
    std::string key;
    std::string value;
    if (!Decode(pair.substr(0, equals), key)) return std::nullopt;
    // A pair without "=" keeps an empty value, so "a" and "a=" parse alike.
    if (equals != std::string_view::npos && !Decode(pair.substr(equals + 1), value)) {
      return std::nullopt;
    }
    // Names are compared after decoding, so "a=1&%61=2" is refused as a repeat; otherwise it would
    // be unclear which value counts.
    if (!fields.emplace(std::move(key), std::move(value)).second) return std::nullopt;
  }
  return fields;
}

// A decimal integer of digits only (a leading "-" allowed when negative is), without overflow.
std::optional<int64_t> ParseInteger(const std::string& text, bool negative) {
  // 19 characters are enough for the largest int64_t, 9223372036854775807. Nineteen nines also
  // pass this test, but from_chars then reports them as out of range.
  if (text.empty() || text.size() > 19) return std::nullopt;
  if (!negative && text.front() == '-') return std::nullopt;
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Stopping short of the end means trailing characters, as in "12x".
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

enum class KeyKind { Leaderboard, Analytics };

using Fields = std::map<std::string, std::string>;

// One row of the routing table: the path, the key its signature is made with, and the field names
// a form must carry, no more and no fewer.
struct Endpoint {
  std::string_view path;
  KeyKind key;
  std::vector<std::string_view> fields;  // every field but "sign"
};

const std::vector<std::string_view> kAnalyticsCommon = {"appid",  "userId", "platform",
                                                        "source", "node",   "timestamp"};

// Puts an endpoint's own fields after the six common ones, so Analytics({"event"}) lists seven
// names.
std::vector<std::string_view> Analytics(std::initializer_list<std::string_view> extra) {
  std::vector<std::string_view> fields = kAnalyticsCommon;
  fields.insert(fields.end(), extra);
  return fields;
}

// Built on the first call, and once even when several workers arrive together, as C++ guarantees
// for a local static. A new endpoint needs a row here and, unless it is an analytics one, a branch
// in Post.
const std::vector<Endpoint>& Endpoints() {
  static const std::vector<Endpoint> endpoints = {
      {"/leaderboard/login", KeyKind::Leaderboard, {"macKey", "accessToken", "timestamp"}},
      {"/leaderboard/saveScore", KeyKind::Leaderboard, {"uid", "timestamp", "score"}},
      {"/leaderboard/getScoreRank", KeyKind::Leaderboard, {"uid", "timestamp"}},
      {"/player/getArchiveTime", KeyKind::Leaderboard, {"uid", "timestamp"}},
      {"/player/getChannelPlayerInfo", KeyKind::Leaderboard, {"timestamp", "token"}},
      {"/player/receiveGift", KeyKind::Leaderboard, {"uid", "timestamp", "giftCode"}},
      {"/analytics/login", KeyKind::Analytics, Analytics({})},
      {"/analytics/guide", KeyKind::Analytics, Analytics({"cid", "type"})},
      {"/analytics/video", KeyKind::Analytics, Analytics({"name", "type", "unitId"})},
      {"/analytics/custom_event", KeyKind::Analytics, Analytics({"event"})},
      {"/analytics/online_time", KeyKind::Analytics, Analytics({"len"})},
  };
  return endpoints;
}

json RankJson(const RankEntry& entry) {
  return {{"nickname", entry.nickname}, {"score", entry.score}, {"index", entry.index}};
}

// Carries the start time from the pre-routing handler to the logger. Both run on the worker thread
// that handles the request, so no lock is needed.
thread_local std::chrono::steady_clock::time_point tRequestStart;

}  // namespace

bool SignatureMatches(const std::map<std::string, std::string>& form, std::string_view key) {
  const auto given = form.find("sign");
  if (given == form.end()) return false;
  const std::string expected = FormSign(FormFields(form.begin(), form.end()), key);
  // CRYPTO_memcmp needs equal lengths, hence the size test first. Its running time does not depend
  // on where the bytes differ, so it does not reveal how much of a signature was right.
  return given->second.size() == expected.size() &&
         CRYPTO_memcmp(given->second.data(), expected.data(), expected.size()) == 0;
}

// Addresses and players have separate buckets with their own limits: players behind one address
// share its bucket but keep their own.
Service::Service(Store& store, const Settings& settings, std::function<int64_t()> unixNow,
                 std::function<double()> steadyNow)
    : mStore(store),
      mSettings(settings),
      mUnixNow(std::move(unixNow)),
      mSteadyNow(std::move(steadyNow)),
      mByAddress(settings.addressRate, settings.addressBurst),
      mByUid(settings.uidRate, settings.uidBurst) {}

Answer Service::Post(std::string_view path, const std::string& body, const std::string& address) {
  // Taken before anything is parsed, so unknown paths and malformed forms use up tokens too.
  if (!mByAddress.Take(address, mSteadyNow())) {
    return Refuse(429, ErrCode::RateLimited, "too many requests from this address");
  }
  const auto endpoint = std::find_if(Endpoints().begin(), Endpoints().end(),
                                     [&](const Endpoint& e) { return e.path == path; });
  if (endpoint == Endpoints().end()) return Refuse(404, ErrCode::BadFields, "unknown path");

  const auto parsed = ParseForm(body);
  if (!parsed) return Refuse(400, ErrCode::BadFields, "malformed form");
  const Fields& form = *parsed;
  // The map's names are unique, so the right count together with every expected name leaves no
  // room for an extra field. The leaderboard login, for example, needs exactly its three fields
  // and "sign".
  if (form.size() != endpoint->fields.size() + 1 || !form.contains("sign") ||
      !std::all_of(endpoint->fields.begin(), endpoint->fields.end(),
                   [&](std::string_view name) { return form.contains(std::string(name)); })) {
    return Refuse(400, ErrCode::BadFields, "fields missing or not expected");
  }

  const std::string& key =
      endpoint->key == KeyKind::Leaderboard ? mSettings.leaderboardKey : mSettings.analyticsKey;
  // Checked before any value is interpreted, and before the player's bucket, so a form with a
  // wrong signature cannot use up a player's tokens.
  if (!SignatureMatches(form, key)) {
    return Refuse(401, ErrCode::BadSign, "bad signature");
  }

  // Every endpoint lists "timestamp", so at() cannot throw here, outside the try block. A negative
  // number parses and is left to the window test.
  const auto timestamp = ParseInteger(form.at("timestamp"), true);
  if (!timestamp) return Refuse(400, ErrCode::BadFields, "malformed timestamp");
  const int64_t now = mUnixNow();
  // The window reaches both ways and includes its edges, since a client's clock may run ahead as
  // well as behind.
  if (*timestamp > now + kTimestampWindow || *timestamp < now - kTimestampWindow) {
    return Refuse(401, ErrCode::StaleTimestamp, "timestamp too far from the server's clock");
  }

  // The player's own bucket (the uid of the leaderboard and player data, the analytics user),
  // before the replay guard writes to the store, so that a flood costs no writes.
  std::string player;
  if (const auto uid = form.find("uid"); uid != form.end()) player = uid->second;
  if (const auto user = form.find("userId"); user != form.end()) player = user->second;
  // Requests that name no player, such as the leaderboard login, are limited by address alone.
  if (!player.empty() && !mByUid.Take(player, mSteadyNow())) {
    return Refuse(429, ErrCode::RateLimited, "too many requests from this player");
  }

  try {
    // Testing and recording are one call. A request refused further down, for an unknown appid for
    // instance, has already used its signature, so sending the same form again gives 409.
    if (!mStore.RecordSignature(form.at("sign"), now, kTimestampWindow)) {
      return Refuse(409, ErrCode::Replay, "repeated request");
    }

    // The search starts behind the leading slash: in "/leaderboard/saveScore" it finds the slash
    // at 12 and leaves "saveScore". Both "/leaderboard/login" and "/analytics/login" become
    // "login", so the analytics branch has to come first and return.
    const std::string_view name = path.substr(path.find('/', 1) + 1);
    if (endpoint->key == KeyKind::Analytics) {
      if (form.at("appid") != mSettings.analyticsAppid) {
        return Refuse(400, ErrCode::BadFields, "unknown appid");
      }
      if (form.at("userId").empty()) return Refuse(400, ErrCode::BadUid, "empty userId");
      // Everything not passed separately is kept as JSON strings, numbers included: a len of 60 is
      // stored as "60".
      json fields = json::object();
      for (const auto& [field, value] : form) {
        if (field != "sign" && field != "appid" && field != "userId") fields[field] = value;
      }
      mStore.RecordHit(std::string(name), form.at("userId"), fields.dump(), now);
      return Ok(json::object());
    }

    if (name == "login") {
      // The player is the digest of the store login's credentials; they are kept nowhere.
      const std::string loginKey = Sha256Hex(form.at("macKey") + "\n" + form.at("accessToken"));
      return Ok({{"uid", mStore.LoginPlayer(loginKey)}});
    }
    if (name == "getChannelPlayerInfo") {
      if (form.at("token").empty()) return Refuse(400, ErrCode::BadFields, "empty token");
      const std::string loginKey = Sha256Hex("channel\n" + form.at("token"));
      return Ok({{"uid", mStore.LoginPlayer(loginKey)}});
    }

    const std::string& uid = form.at("uid");
    if (uid.empty()) return Refuse(400, ErrCode::BadUid, "empty uid");
    // This and receiveGift come before the HasPlayer test, so they also serve uids that the
    // leaderboard does not know.
    if (name == "getArchiveTime") return Ok({{"time", mStore.ArchiveTime(uid)}});
    if (name == "receiveGift") {
      std::string reward;
      // Each result returns from its case. A new RedeemResult needs one too, or control would run
      // on into the leaderboard code below.
      switch (mStore.RedeemGift(uid, form.at("giftCode"), reward)) {
        case RedeemResult::Redeemed:
          return Ok({{"reward", reward}});
        case RedeemResult::UnknownCode:
          return Refuse(404, ErrCode::UnknownGift, "unknown gift code");
        case RedeemResult::AlreadyRedeemed:
          return Refuse(409, ErrCode::GiftTaken, "gift code already redeemed");
        case RedeemResult::UsedUp:
          return Refuse(409, ErrCode::GiftTaken, "gift code used up");
      }
    }

    // The leaderboard's own players.
    if (!mStore.HasPlayer(uid)) return Refuse(404, ErrCode::BadUid, "unknown uid");
    if (name == "saveScore") {
      const auto score = ParseInteger(form.at("score"), false);
      // The upper bound is the largest signed 32-bit integer, and ParseInteger has refused a minus
      // sign, so 0 to 2147483647 remain.
      if (!score || *score > 2147483647) return Refuse(400, ErrCode::BadScore, "bad score");
      // The answer carries the score that the store returns, not the one that was sent.
      return Ok({{"score", mStore.SaveScore(uid, *score, now)}});
    }
    // getScoreRank
    json world = json::array();
    for (const RankEntry& entry : mStore.Top(mSettings.rankLimit)) world.push_back(RankJson(entry));
    // A player without a rank gets a default entry, so myRank is present and the answer keeps its
    // shape.
    const RankEntry mine = mStore.RankOf(uid).value_or(RankEntry{});
    return Ok({{"myRank", RankJson(mine)}, {"worldRank", std::move(world)}});
  } catch (const std::exception& e) {
    // The details go to the log only; the client gets a general message.
    fmt::print(stderr, "taleloom-server: store fault on {}: {}\n", path, e.what());
    return Refuse(500, ErrCode::ServerFault, "server fault");
  }
}

// The post handler captures this, so the service must stay alive for as long as the server handles
// requests.
void Service::Install(httplib::Server& server) {
  server.set_payload_max_length(64 * 1024);
  // The answer's header and body are written apart; without this the body of an answer on a
  // kept-alive connection can wait for the client's delayed acknowledgement (tens of ms).
  server.set_tcp_nodelay(true);
  server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    tRequestStart = std::chrono::steady_clock::now();
    // Unhandled lets the normal routing go on after the time is noted.
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server.Get("/health", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"status":"ok"})", "application/json");
  });
  // The pattern also admits names without an endpoint, such as "/player/foo", which Post refuses
  // after charging the address. Paths outside it never reach Post or its buckets.
  server.Post(R"(/(leaderboard|analytics|player)/[A-Za-z_]+)",
              [this](const httplib::Request& req, httplib::Response& res) {
                const Answer answer = Post(req.path, req.body, req.remote_addr);
                res.status = answer.status;
                res.set_content(answer.body, "application/json");
              });
  // Anything else (no route, a body too large, a bad request line) still answers in JSON.
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // httplib also calls this handler for the refusals that Post answered; their bodies are
    // already set and must be kept.
    if (!res.body.empty()) return;
    const ErrCode code = res.status >= 500 ? ErrCode::ServerFault : ErrCode::BadFields;
    const std::string_view message = res.status == 404 ? "unknown path" : "bad request";
    res.set_content(Refuse(res.status, code, message).body, "application/json");
  });
  // One line per request; no bodies, so no ids, keys or signatures.
  server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    const auto elapsed = std::chrono::steady_clock::now() - tRequestStart;
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    fmt::print(stderr, "taleloom-server: {} {} {} {:.1f}ms\n", req.method, req.path, res.status,
               ms);
  });
}

}  // namespace tl::server
