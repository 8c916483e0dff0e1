#include "server/pgredis/PgRedisStore.h"

#include "server/Ids.h"

#include <fmt/format.h>
#include <hiredis/hiredis.h>

#include <pqxx/pqxx>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace tl::server {
namespace {

// The tables. The advisory lock around them makes two processes that start at once on an empty
// database wait for each other instead of racing on CREATE TABLE IF NOT EXISTS.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
  uid TEXT PRIMARY KEY,
  login_key TEXT UNIQUE,
  nickname TEXT NOT NULL,
  best BIGINT,
  best_time BIGINT,
  created BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS hits (
  id BIGSERIAL PRIMARY KEY,
  kind TEXT NOT NULL,
  user_id TEXT NOT NULL,
  fields TEXT NOT NULL,
  time BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS hits_kind ON hits (kind);
CREATE INDEX IF NOT EXISTS hits_user ON hits (user_id, time);
CREATE TABLE IF NOT EXISTS gift_codes (
  code TEXT PRIMARY KEY,
  reward TEXT NOT NULL,
  uses_left BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS seed_batches (name TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS gift_redeemed (
  code TEXT NOT NULL,
  user_id TEXT NOT NULL,
  PRIMARY KEY (code, user_id)
);
)sql";
constexpr int64_t kSchemaLock = 865001;

// Keeps the better of the member the set has for a player and the one given (lower set score,
// i.e. higher best; on a tie the smaller member, i.e. the earlier time), so that two processes
// posting for one player, in either order, leave one member: the best. KEYS: ranking set, uid →
// member hash, uid → nickname hash. ARGV: uid, member, set score (-best), nickname.
constexpr const char* kPutScript = R"lua(
local old = redis.call('HGET', KEYS[2], ARGV[1])
local s = tonumber(ARGV[3])
if old then
  local os = redis.call('ZSCORE', KEYS[1], old)
  if os then
    os = tonumber(os)
    if os < s or (os == s and old <= ARGV[2]) then return 0 end
  end
  redis.call('ZREM', KEYS[1], old)
end
redis.call('ZADD', KEYS[1], s, ARGV[2])
redis.call('HSET', KEYS[2], ARGV[1], ARGV[2])
redis.call('HSET', KEYS[3], ARGV[1], ARGV[4])
return 1
)lua";

// A player's place: {rank from 0, set score, nickname}, or nil when the player has no member.
// KEYS: ranking set, member hash, nickname hash. ARGV: uid.
constexpr const char* kRankScript = R"lua(
local m = redis.call('HGET', KEYS[2], ARGV[1])
if not m then return false end
local r = redis.call('ZRANK', KEYS[1], m)
if not r then return false end
return {r, redis.call('ZSCORE', KEYS[1], m), redis.call('HGET', KEYS[3], ARGV[1]) or ''}
)lua";

// The first ARGV[1] players as nickname, set score pairs. KEYS: ranking set, nickname hash.
constexpr const char* kTopScript = R"lua(
local ms = redis.call('ZRANGE', KEYS[1], 0, tonumber(ARGV[1]) - 1, 'WITHSCORES')
local out = {}
for i = 1, #ms, 2 do
  out[#out + 1] = redis.call('HGET', KEYS[2], string.sub(ms[i], 22)) or ''
  out[#out + 1] = ms[i + 1]
end
return out
)lua";

// The replay guard: 1 (and the signature kept with its time) when the signature was not seen at
// or after now - window, else 0. The key expires after the window, so the guard keeps no more
// than the window's signatures. KEYS: the signature's key. ARGV: now, window.
constexpr const char* kSignScript = R"lua(
local now = tonumber(ARGV[1])
local window = tonumber(ARGV[2])
local seen = redis.call('GET', KEYS[1])
if seen and tonumber(seen) >= now - window then return 0 end
redis.call('SET', KEYS[1], ARGV[1], 'EX', math.max(1, window))
return 1
)lua";

// The member of a player in the ranking set: the time the best was reached, zero-padded so that
// members of one score sort by time, then by uid. The Top script cuts the uid after its 21
// characters.
std::string RankMember(int64_t bestTime, const std::string& uid) {
  char head[32];
  std::snprintf(head, sizeof head, "%020" PRId64 ":", std::max<int64_t>(bestTime, 0));
  return head + uid;
}

struct RedisAddress {
  std::string host = "127.0.0.1";
  int port = 6379;
  int db = 0;
  std::string password;
};

bool ParseRedisUrl(const std::string& url, RedisAddress& out, std::string& error) {
  constexpr std::string_view kScheme = "redis://";
  if (url.compare(0, kScheme.size(), kScheme) != 0) {
    error = "the Redis address must start with redis://";
    return false;
  }
  std::string rest = url.substr(kScheme.size());
  if (size_t at = rest.rfind('@'); at != std::string::npos) {
    std::string auth = rest.substr(0, at);
    rest = rest.substr(at + 1);
    size_t colon = auth.find(':');
    out.password = colon == std::string::npos ? auth : auth.substr(colon + 1);
  }
  std::string hostPort = rest;
  if (size_t slash = rest.find('/'); slash != std::string::npos) {
    hostPort = rest.substr(0, slash);
    std::string db = rest.substr(slash + 1);
    if (!db.empty()) {
      char* end = nullptr;
      long n = std::strtol(db.c_str(), &end, 10);
      if (*end != '\0' || n < 0) {
        error = "bad database number in the Redis address";
        return false;
      }
      out.db = static_cast<int>(n);
    }
  }
  if (size_t colon = hostPort.rfind(':'); colon != std::string::npos) {
    char* end = nullptr;
    long port = std::strtol(hostPort.c_str() + colon + 1, &end, 10);
    if (*end != '\0' || port <= 0 || port > 65535) {
      error = "bad port in the Redis address";
      return false;
    }
    out.port = static_cast<int>(port);
    hostPort.resize(colon);
  }
  if (!hostPort.empty()) out.host = hostPort;
  return true;
}

using ReplyPtr = std::unique_ptr<redisReply, decltype(&freeReplyObject)>;

// One Redis connection with the store's scripts; every command is sent with its arguments as
// separate binary-safe strings.
class RedisLink {
 public:
  RedisLink(const RedisAddress& address, std::string prefix) : prefix_(std::move(prefix)) {
    timeval timeout{5, 0};
    ctx_ = redisConnectWithTimeout(address.host.c_str(), address.port, timeout);
    if (ctx_ == nullptr) throw std::runtime_error("Redis: out of memory");
    if (ctx_->err != 0) {
      std::string why = ctx_->errstr;
      redisFree(ctx_);
      throw std::runtime_error(fmt::format("Redis at {}:{}: {}", address.host, address.port, why));
    }
    redisSetTimeout(ctx_, timeout);
    if (!address.password.empty()) Command({"AUTH", address.password});
    if (address.db != 0) Command({"SELECT", std::to_string(address.db)});
    Command({"PING"});
  }
  ~RedisLink() { redisFree(ctx_); }
  RedisLink(const RedisLink&) = delete;
  RedisLink& operator=(const RedisLink&) = delete;

  bool Broken() const { return ctx_->err != 0; }
  std::string Key(std::string_view name) const { return prefix_ + std::string(name); }

  ReplyPtr Command(const std::vector<std::string>& args) {
    Append(args);
    return Reply();
  }

  // Pipelining: Append several commands, then take their Reply()s in order.
  void Append(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<size_t> lens;
    for (const std::string& a : args) {
      argv.push_back(a.data());
      lens.push_back(a.size());
    }
    if (redisAppendCommandArgv(ctx_, static_cast<int>(argv.size()), argv.data(), lens.data()) !=
        REDIS_OK) {
      throw std::runtime_error(std::string("Redis: ") + ctx_->errstr);
    }
  }
  ReplyPtr Reply() {
    void* raw = nullptr;
    if (redisGetReply(ctx_, &raw) != REDIS_OK || raw == nullptr) {
      throw std::runtime_error(std::string("Redis: ") + ctx_->errstr);
    }
    ReplyPtr reply(static_cast<redisReply*>(raw), freeReplyObject);
    if (reply->type == REDIS_REPLY_ERROR) {
      throw std::runtime_error("Redis: " + std::string(reply->str, reply->len));
    }
    return reply;
  }

  // EVALSHA of a script, sent in full (EVAL) when the Redis does not know it (restarted, or its
  // scripts flushed).
  ReplyPtr Eval(const char* script, const std::vector<std::string>& keys,
                const std::vector<std::string>& args) {
    try {
      return Command(EvalArgs("EVALSHA", Sha(script), keys, args));
    } catch (const std::runtime_error& e) {
      if (std::string_view(e.what()).find("NOSCRIPT") == std::string_view::npos) throw;
      shas_.clear();
      return Command(EvalArgs("EVAL", script, keys, args));
    }
  }
  // Loads the script into Redis (again), so that pipelined AppendEval calls of it that follow
  // find it there.
  void Preload(const char* script) {
    shas_.clear();
    Sha(script);
  }
  void AppendEval(const char* script, const std::vector<std::string>& keys,
                  const std::vector<std::string>& args) {
    Append(EvalArgs("EVALSHA", Sha(script), keys, args));
  }

 private:
  static std::vector<std::string> EvalArgs(const char* verb, std::string body,
                                           const std::vector<std::string>& keys,
                                           const std::vector<std::string>& args) {
    std::vector<std::string> all{verb, std::move(body), std::to_string(keys.size())};
    all.insert(all.end(), keys.begin(), keys.end());
    all.insert(all.end(), args.begin(), args.end());
    return all;
  }
  const std::string& Sha(const char* script) {
    for (const auto& [text, sha] : shas_) {
      if (text == script) return sha;
    }
    ReplyPtr reply = Command({"SCRIPT", "LOAD", script});
    shas_.emplace_back(script, std::string(reply->str, reply->len));
    return shas_.back().second;
  }

  redisContext* ctx_ = nullptr;
  std::string prefix_;
  std::vector<std::pair<const char*, std::string>> shas_;
};

struct Link {
  std::unique_ptr<pqxx::connection> pg;
  std::unique_ptr<RedisLink> redis;
};

int64_t SetScoreToBest(const redisReply* r) {
  double s = std::strtod(std::string(r->str, r->len).c_str(), nullptr);
  return -static_cast<int64_t>(std::llround(s));
}

class PgRedisStore final : public Store {
 public:
  PgRedisStore(std::string postgresUrl, RedisAddress redis)
      : postgresUrl_(std::move(postgresUrl)), redis_(std::move(redis)) {}

  // Connects the first link, makes the tables and finds the key prefix; rebuilds the ranking when
  // Redis has fewer players than the database.
  void Open() {
    auto pg = std::make_unique<pqxx::connection>(postgresUrl_);
    {
      pqxx::work txn(*pg);
      txn.exec_params("SELECT pg_advisory_xact_lock($1)", kSchemaLock);
      txn.exec(kSchema);
      schema_ = txn.exec("SELECT current_schema()")[0][0].as<std::string>();
      txn.commit();
    }
    prefix_ = "taleloom:" + schema_ + ":";
    Link link{std::move(pg), std::make_unique<RedisLink>(redis_, prefix_)};
    RebuildIfShort(link);
    free_.push_back(std::move(link));
    made_ = 1;
  }

  std::string LoginPlayer(const std::string& loginKey) override {
    Lease lease(*this);
    pqxx::work txn(*lease->pg);
    txn.exec_params(
        "INSERT INTO players (uid, login_key, nickname, created) VALUES ($1, $2, $3, "
        "EXTRACT(EPOCH FROM now())::BIGINT) ON CONFLICT (login_key) DO NOTHING",
        RandomUid(), loginKey, RandomNickname());
    pqxx::result r = txn.exec_params("SELECT uid FROM players WHERE login_key = $1", loginKey);
    txn.commit();
    return r[0][0].as<std::string>();
  }

  bool HasPlayer(const std::string& uid) override {
    Lease lease(*this);
    pqxx::nontransaction txn(*lease->pg);
    return !txn.exec_params("SELECT 1 FROM players WHERE uid = $1", uid).empty();
  }

  int64_t SaveScore(const std::string& uid, int64_t score, int64_t unixTime) override {
    Lease lease(*this);
    pqxx::work txn(*lease->pg);
    pqxx::result r = txn.exec_params(
        "UPDATE players SET best = $2, best_time = $3 WHERE uid = $1 AND (best IS NULL OR best < "
        "$2) RETURNING best, best_time, nickname",
        uid, score, unixTime);
    if (r.empty()) {
      r = txn.exec_params("SELECT best, best_time, nickname FROM players WHERE uid = $1", uid);
    }
    txn.commit();
    if (r.empty()) throw std::runtime_error("no player " + uid);
    if (r[0][0].is_null()) return 0;
    int64_t best = r[0][0].as<int64_t>();
    // The database is the truth; its best goes to the set every time, so a set update lost to a
    // fault is mended by the player's next post.
    Put(*lease->redis, uid, best, r[0][1].as<int64_t>(), r[0][2].as<std::string>());
    return best;
  }

  std::optional<RankEntry> RankOf(const std::string& uid) override {
    Lease lease(*this);
    RedisLink& redis = *lease->redis;
    ReplyPtr reply =
        redis.Eval(kRankScript, {redis.Key("rank"), redis.Key("member"), redis.Key("nick")}, {uid});
    if (reply->type == REDIS_REPLY_ARRAY && reply->elements == 3) {
      RankEntry entry;
      entry.index = reply->element[0]->integer + 1;
      entry.score = SetScoreToBest(reply->element[1]);
      entry.nickname.assign(reply->element[2]->str, reply->element[2]->len);
      return entry;
    }
    // Not in the set: a player without a score yet, or no player.
    pqxx::nontransaction txn(*lease->pg);
    pqxx::result r = txn.exec_params("SELECT nickname FROM players WHERE uid = $1", uid);
    if (r.empty()) return std::nullopt;
    return RankEntry{r[0][0].as<std::string>(), 0, 0};
  }

  std::vector<RankEntry> Top(int limit) override {
    std::vector<RankEntry> out;
    if (limit <= 0) return out;
    Lease lease(*this);
    RedisLink& redis = *lease->redis;
    ReplyPtr reply =
        redis.Eval(kTopScript, {redis.Key("rank"), redis.Key("nick")}, {std::to_string(limit)});
    for (size_t i = 0; i + 1 < reply->elements; i += 2) {
      RankEntry entry;
      entry.nickname.assign(reply->element[i]->str, reply->element[i]->len);
      entry.score = SetScoreToBest(reply->element[i + 1]);
      entry.index = static_cast<int64_t>(i / 2 + 1);
      out.push_back(std::move(entry));
    }
    return out;
  }

  void SeedPlayers(const std::vector<SeedPlayer>& players) override { Seed(nullptr, players); }

  bool SeedPlayersOnce(const std::string& batch, const std::vector<SeedPlayer>& players) override {
    return Seed(&batch, players);
  }

  // The players go into the database in one COPY, then into the ranking set in pipelined
  // batches.
  bool Seed(const std::string* batch, const std::vector<SeedPlayer>& players) {
    Lease lease(*this);
    std::vector<std::string> uids;
    uids.reserve(players.size());
    {
      pqxx::work txn(*lease->pg);
      if (batch != nullptr &&
          txn.exec_params("INSERT INTO seed_batches (name) VALUES ($1) ON CONFLICT DO NOTHING",
                          *batch)
                  .affected_rows() == 0) {
        return false;
      }
      pqxx::stream_to stream(
          txn, "players",
          std::vector<std::string>{"uid", "nickname", "best", "best_time", "created"});
      for (const SeedPlayer& p : players) {
        uids.push_back(RandomUid());
        stream << std::make_tuple(uids.back(), p.nickname, p.score, p.unixTime, p.unixTime);
      }
      stream.complete();
      txn.commit();
    }
    RedisLink& redis = *lease->redis;
    redis.Preload(kPutScript);
    constexpr size_t kBatch = 5000;
    for (size_t start = 0; start < players.size(); start += kBatch) {
      size_t end = std::min(players.size(), start + kBatch);
      for (size_t i = start; i < end; ++i) {
        AppendPut(redis, uids[i], players[i].score, players[i].unixTime, players[i].nickname);
      }
      for (size_t i = start; i < end; ++i) redis.Reply();
    }
    return true;
  }

  void RecordHit(const std::string& kind, const std::string& userId, const std::string& fieldsJson,
                 int64_t unixTime) override {
    Lease lease(*this);
    pqxx::nontransaction txn(*lease->pg);
    txn.exec_params("INSERT INTO hits (kind, user_id, fields, time) VALUES ($1, $2, $3, $4)", kind,
                    userId, fieldsJson, unixTime);
  }

  int64_t CountHits(const std::string& kind) override {
    Lease lease(*this);
    pqxx::nontransaction txn(*lease->pg);
    return txn.exec_params("SELECT count(*) FROM hits WHERE kind = $1", kind)[0][0].as<int64_t>();
  }

  bool RecordSignature(const std::string& sign, int64_t now, int64_t window) override {
    Lease lease(*this);
    RedisLink& redis = *lease->redis;
    ReplyPtr reply = redis.Eval(kSignScript, {redis.Key("sign:" + sign)},
                                {std::to_string(now), std::to_string(window)});
    return reply->type == REDIS_REPLY_INTEGER && reply->integer == 1;
  }

  // The last time the player was heard from: the latest of its analytics hits and the time its
  // best score was reached.
  int64_t ArchiveTime(const std::string& userId) override {
    Lease lease(*this);
    pqxx::nontransaction txn(*lease->pg);
    pqxx::result r = txn.exec_params(
        "SELECT GREATEST(COALESCE((SELECT max(time) FROM hits WHERE user_id = $1), 0), "
        "COALESCE((SELECT best_time FROM players WHERE uid = $1), 0))",
        userId);
    return r[0][0].as<int64_t>();
  }

  void AddGiftCode(const GiftCode& code) override {
    Lease lease(*this);
    pqxx::nontransaction txn(*lease->pg);
    txn.exec_params(
        "INSERT INTO gift_codes (code, reward, uses_left) VALUES ($1, $2, $3) ON CONFLICT (code) "
        "DO UPDATE SET reward = EXCLUDED.reward, uses_left = EXCLUDED.uses_left",
        code.code, code.reward, code.usesLeft);
  }

  std::vector<GiftCode> GiftCodes() override {
    Lease lease(*this);
    pqxx::nontransaction txn(*lease->pg);
    std::vector<GiftCode> codes;
    for (const auto& row :
         txn.exec("SELECT code, reward, uses_left FROM gift_codes ORDER BY code COLLATE \"C\"")) {
      codes.push_back({row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<int64_t>()});
    }
    return codes;
  }

  RedeemResult RedeemGift(const std::string& userId, const std::string& code,
                          std::string& reward) override {
    Lease lease(*this);
    pqxx::work txn(*lease->pg);
    // FOR UPDATE: two redemptions of the last use, in two processes, take turns on the row.
    pqxx::result r = txn.exec_params(
        "SELECT reward, uses_left FROM gift_codes WHERE code = $1 FOR UPDATE", code);
    if (r.empty()) return RedeemResult::UnknownCode;
    if (!txn.exec_params("SELECT 1 FROM gift_redeemed WHERE code = $1 AND user_id = $2", code,
                         userId)
             .empty()) {
      return RedeemResult::AlreadyRedeemed;
    }
    if (r[0][1].as<int64_t>() <= 0) return RedeemResult::UsedUp;
    txn.exec_params("INSERT INTO gift_redeemed (code, user_id) VALUES ($1, $2)", code, userId);
    txn.exec_params("UPDATE gift_codes SET uses_left = uses_left - 1 WHERE code = $1", code);
    txn.commit();
    reward = r[0][0].as<std::string>();
    return RedeemResult::Redeemed;
  }

 private:
  // A link taken from the pool for one call; a link whose call failed is dropped (it may be
  // broken or in the middle of a reply) and a fresh one is made on the next call.
  class Lease {
   public:
    explicit Lease(PgRedisStore& store)
        : store_(store), link_(store.Take()), exceptions_(std::uncaught_exceptions()) {}
    ~Lease() { store_.Give(std::move(link_), std::uncaught_exceptions() > exceptions_); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Link* operator->() { return &link_; }

   private:
    PgRedisStore& store_;
    Link link_;
    int exceptions_;
  };

  static constexpr int kMaxLinks = 16;

  Link Take() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return !free_.empty() || made_ < kMaxLinks; });
    if (!free_.empty()) {
      Link link = std::move(free_.back());
      free_.pop_back();
      return link;
    }
    ++made_;
    lock.unlock();
    try {
      return Link{std::make_unique<pqxx::connection>(postgresUrl_),
                  std::make_unique<RedisLink>(redis_, prefix_)};
    } catch (...) {
      lock.lock();
      --made_;
      freed_.notify_one();
      throw;
    }
  }

  void Give(Link link, bool failed) {
    std::lock_guard lock(mutex_);
    if (failed || !link.pg || !link.pg->is_open() || link.redis->Broken()) {
      --made_;
    } else {
      free_.push_back(std::move(link));
    }
    freed_.notify_one();
  }

  static std::vector<std::string> PutArgs(const std::string& uid, int64_t best, int64_t bestTime,
                                          const std::string& nickname) {
    return {uid, RankMember(bestTime, uid), std::to_string(-best), nickname};
  }
  void Put(RedisLink& redis, const std::string& uid, int64_t best, int64_t bestTime,
           const std::string& nickname) {
    redis.Eval(kPutScript, {redis.Key("rank"), redis.Key("member"), redis.Key("nick")},
               PutArgs(uid, best, bestTime, nickname));
  }
  void AppendPut(RedisLink& redis, const std::string& uid, int64_t best, int64_t bestTime,
                 const std::string& nickname) {
    redis.AppendEval(kPutScript, {redis.Key("rank"), redis.Key("member"), redis.Key("nick")},
                     PutArgs(uid, best, bestTime, nickname));
  }

  // Puts every scored player of the database into the set, a page at a time, when the set holds
  // fewer. The put keeps the better member, so two processes rebuilding at once, or a process
  // posting meanwhile, leave the same set.
  void RebuildIfShort(Link& link) {
    RedisLink& redis = *link.redis;
    int64_t inSet = redis.Command({"ZCARD", redis.Key("rank")})->integer;
    int64_t scored = 0;
    {
      pqxx::nontransaction txn(*link.pg);
      scored = txn.exec("SELECT count(*) FROM players WHERE best IS NOT NULL")[0][0].as<int64_t>();
    }
    if (inSet >= scored) return;
    std::string after;
    constexpr int kPage = 10000;
    while (true) {
      pqxx::result page;
      {
        pqxx::nontransaction txn(*link.pg);
        page = txn.exec_params(
            "SELECT uid, best, best_time, nickname FROM players WHERE best IS NOT NULL AND uid > "
            "$1 ORDER BY uid LIMIT $2",
            after, kPage);
      }
      if (page.empty()) break;
      redis.Preload(kPutScript);
      for (pqxx::result::size_type i = 0; i < page.size(); ++i) {
        AppendPut(redis, page[i][0].as<std::string>(), page[i][1].as<int64_t>(),
                  page[i][2].as<int64_t>(), page[i][3].as<std::string>());
      }
      for (pqxx::result::size_type i = 0; i < page.size(); ++i) redis.Reply();
      after = page[page.size() - 1][0].as<std::string>();
    }
  }

  std::string postgresUrl_;
  RedisAddress redis_;
  std::string schema_;
  std::string prefix_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<Link> free_;
  int made_ = 0;
};

}  // namespace

std::unique_ptr<Store> OpenPgRedisStore(const std::string& postgresUrl, const std::string& redisUrl,
                                        std::string& error) {
  RedisAddress redis;
  if (!ParseRedisUrl(redisUrl, redis, error)) return nullptr;
  auto store = std::make_unique<PgRedisStore>(postgresUrl, redis);
  try {
    store->Open();
  } catch (const pqxx::broken_connection& e) {
    error = std::string("cannot reach PostgreSQL: ") + e.what();
    return nullptr;
  } catch (const std::exception& e) {
    error = std::string("cannot open the PostgreSQL and Redis store: ") + e.what();
    return nullptr;
  }
  return store;
}

}  // namespace tl::server
