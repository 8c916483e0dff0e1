// The PostgreSQL + Redis store through the Store interface, against a real PostgreSQL and Redis
// (TALELOOM_TEST_POSTGRES, TALELOOM_TEST_REDIS; scripts/test-services starts both). Every test
// has a schema of its own, and with it its own Redis keys, so tests may run at once.
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <pqxx/pqxx>

#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/pgredis/PgRedisStore.h"

namespace tl::server {
namespace {

// An unset variable comes back as an empty string, because building a std::string from a null
// pointer is undefined; SetUp then treats unset and empty alike.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Gives each test a new schema and a store opened on it. SetUp creates the schema before opening
// the store, and TearDown undoes both in reverse. Tests that need a second server process call
// Open again, which connects to the same schema and Redis.
class PgRedisStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    postgres_ = Env("TALELOOM_TEST_POSTGRES");
    redis_ = Env("TALELOOM_TEST_REDIS");
    // Skipping here leaves schema_ empty. TearDown still runs after a skip and uses that to tell
    // that there is nothing to remove.
    if (postgres_.empty() || redis_.empty()) {
      GTEST_SKIP() << "set TALELOOM_TEST_POSTGRES and TALELOOM_TEST_REDIS to run against a "
                      "PostgreSQL and a Redis (eval \"$(scripts/test-services start)\")";
    }
    // Two random numbers make a clash between test processes running at once unlikely. The name
    // holds only letters, digits and an underscore, so it needs no quoting in SQL and has no
    // wildcard for the key pattern in ClearRedis.
    std::random_device device;
    schema_ = "t_" + std::to_string(device()) + std::to_string(device());
    pqxx::connection admin(postgres_);
    // A nontransaction commits each statement by itself, so the schema is already visible to the
    // connections the store opens next.
    pqxx::nontransaction(admin).exec("CREATE SCHEMA " + schema_);
    // The search path makes unqualified table names resolve inside this test's schema. The inner
    // equals sign is written %3D because the connection URI uses a plain one between a parameter
    // and its value. The parameter is joined with & when the URI already has a query.
    url_ = postgres_ + (postgres_.find('?') == std::string::npos ? "?" : "&") +
           "options=-csearch_path%3D" + schema_;
    store_ = Open();
  }

  void TearDown() override {
    if (schema_.empty()) return;
    // The store is closed before its keys and schema go, so no open store is left working on data
    // that is being dropped.
    store_.reset();
    ClearRedis();
    pqxx::connection admin(postgres_);
    pqxx::nontransaction(admin).exec("DROP SCHEMA " + schema_ + " CASCADE");
  }

  std::unique_ptr<Store> Open() {
    std::string error;
    // A failed open is only an EXPECT, so the caller still receives null; a test that goes on to
    // use the store should assert on it first.
    std::unique_ptr<Store> store = OpenPgRedisStore(url_, redis_, error);
    EXPECT_NE(store, nullptr) << error;
    return store;
  }

  // Deletes this test's Redis keys, as a flushed Redis would have none.
  void ClearRedis() {
    // Takes the address apart by hand: after the scheme, host:6379/2 gives the host, port 6379 and
    // database 2. Without a slash the database is 0. The port has to be written out.
    std::string rest = redis_.substr(std::string("redis://").size());
    std::string hostPort = rest.substr(0, rest.find('/'));
    int db = rest.find('/') == std::string::npos ? 0 : std::atoi(rest.c_str() + rest.find('/') + 1);
    std::string host = hostPort.substr(0, hostPort.find(':'));
    int port = std::atoi(hostPort.c_str() + hostPort.find(':') + 1);
    redisContext* ctx = redisConnect(host.c_str(), port);
    // ASSERT leaves only this function, so TearDown still drops the schema when Redis cannot be
    // reached.
    ASSERT_TRUE(ctx != nullptr && ctx->err == 0);
    freeReplyObject(redisCommand(ctx, "SELECT %d", db));
    std::string pattern = "taleloom:" + schema_ + ":*";
    // hiredis splits the format at its own spaces, not at those inside a %s value, so the whole
    // script travels as one argument. The 0 says that no keys follow, which makes the pattern
    // ARGV[1].
    freeReplyObject(
        redisCommand(ctx, "EVAL %s 0 %s",
                     "for _, k in ipairs(redis.call('KEYS', ARGV[1])) do redis.call('DEL', k) end",
                     pattern.c_str()));
    redisFree(ctx);
  }

  // The same login key returns the same player, so a second call in one test needs another tag to
  // get new players. The uids come back in creation order, which says nothing about how they sort.
  std::vector<std::string> Players(int count, const std::string& tag = "p") {
    std::vector<std::string> uids;
    for (int i = 0; i < count; ++i)
      uids.push_back(store_->LoginPlayer(schema_ + tag + std::to_string(i)));
    return uids;
  }

  static std::vector<int64_t> Scores(const std::vector<RankEntry>& entries) {
    std::vector<int64_t> scores;
    for (const RankEntry& e : entries) scores.push_back(e.score);
    return scores;
  }

  // url_ is postgres_ with the search path added: the store uses url_, while the admin connections
  // use postgres_ to create and drop the schema.
  std::string postgres_, redis_, schema_, url_;
  std::unique_ptr<Store> store_;
};

TEST_F(PgRedisStoreTest, LoginMakesOnePlayerPerKeyWithAGeneratedNickname) {
  std::string uid = store_->LoginPlayer("key-a");
  EXPECT_EQ(uid.size(), 32u);
  EXPECT_EQ(uid.find_first_not_of("0123456789abcdef"), std::string::npos) << uid;
  EXPECT_EQ(store_->LoginPlayer("key-a"), uid);
  EXPECT_NE(store_->LoginPlayer("key-b"), uid);
  EXPECT_TRUE(store_->HasPlayer(uid));
  EXPECT_FALSE(store_->HasPlayer("00000000000000000000000000000000"));

  // Before a score: the player's own row with score and index 0; an unknown uid has none.
  std::optional<RankEntry> mine = store_->RankOf(uid);
  ASSERT_TRUE(mine.has_value());
  EXPECT_EQ(mine->score, 0);
  EXPECT_EQ(mine->index, 0);
  const std::string prefix = "轮回者";
  // Sizes count bytes, not characters: in UTF-8 the three characters of the prefix take 9 bytes,
  // so a nickname has 13. The assertion also keeps the substr calls below within range.
  ASSERT_EQ(mine->nickname.size(), prefix.size() + 4) << mine->nickname;
  EXPECT_EQ(mine->nickname.substr(0, prefix.size()), prefix);
  EXPECT_EQ(mine->nickname.substr(prefix.size()).find_first_not_of("0123456789"),
            std::string::npos);
  EXPECT_FALSE(store_->RankOf("unknown").has_value());
  EXPECT_TRUE(store_->Top(10).empty());
}

TEST_F(PgRedisStoreTest, TheBestScoreAndTheTimeItWasFirstReachedAreKept) {
  struct Post {
    int64_t score, time, best;
  };
  // Each row gives the score posted, its time and the best expected back. A lower score such as 30
  // after 50 returns 50, and the last row is the largest 32-bit signed value.
  const std::vector<Post> posts = {
      {50, 100, 50}, {30, 110, 50}, {50, 120, 50}, {0, 130, 50}, {2147483647, 140, 2147483647},
  };
  std::vector<std::string> uids = Players(2);
  for (const Post& p : posts) {
    EXPECT_EQ(store_->SaveScore(uids[0], p.score, p.time), p.best) << p.score << "@" << p.time;
    EXPECT_EQ(store_->RankOf(uids[0])->score, p.best);
  }
  // The best was reached at 140: a rival reaching it at 135 ranks first.
  std::vector<std::string> other = Players(1, "q");
  store_->SaveScore(other[0], 2147483647, 135);
  EXPECT_EQ(store_->RankOf(other[0])->index, 1);
  EXPECT_EQ(store_->RankOf(uids[0])->index, 2);
}

TEST_F(PgRedisStoreTest, RankingIsByScoreThenEarlierTimeThenUid) {
  std::vector<std::string> uids = Players(5);
  store_->SaveScore(uids[0], 10, 500);
  store_->SaveScore(uids[1], 30, 900);
  store_->SaveScore(uids[2], 30, 800);  // same score, earlier: ahead of uids[1]
  store_->SaveScore(uids[3], 20, 700);
  store_->SaveScore(uids[4], 20, 700);  // same score and time: the smaller uid first
  store_->SaveScore(uids[2], 30, 950);  // reaching the best again keeps its first time
  std::string firstOfTie = std::min(uids[3], uids[4]);
  std::string secondOfTie = std::max(uids[3], uids[4]);
  // Expected order: 30 at 800, 30 at 900, the two tied at 20 in string order of their uids, then
  // 10, whose early time of 500 does not help it.
  const std::vector<std::string> order = {uids[2], uids[1], firstOfTie, secondOfTie, uids[0]};

  std::vector<RankEntry> top = store_->Top(100);
  ASSERT_EQ(top.size(), order.size());
  EXPECT_EQ(Scores(top), (std::vector<int64_t>{30, 30, 20, 20, 10}));
  // Top and RankOf must agree for every player. The nickname ties a row of Top to a uid here, and
  // indexes count from 1, so row 0 has index 1.
  for (size_t i = 0; i < order.size(); ++i) {
    std::optional<RankEntry> mine = store_->RankOf(order[i]);
    ASSERT_TRUE(mine.has_value());
    EXPECT_EQ(mine->index, static_cast<int64_t>(i + 1)) << i;
    EXPECT_EQ(top[i].index, static_cast<int64_t>(i + 1));
    EXPECT_EQ(top[i].nickname, mine->nickname) << i;
  }
}

TEST_F(PgRedisStoreTest, TopIsCappedAtTheLimit) {
  // The scores become 0, 10, 20 and 30. A posted 0 does rank, unlike a player who never posted, so
  // limit 9 returns all four; limits 0 and -1 return no rows.
  std::vector<std::string> uids = Players(4);
  for (size_t i = 0; i < uids.size(); ++i)
    store_->SaveScore(uids[i], static_cast<int64_t>(i) * 10, 1);
  struct Case {
    int limit;
    std::vector<int64_t> scores;
  };
  for (const Case& c :
       std::vector<Case>{{0, {}}, {-1, {}}, {1, {30}}, {3, {30, 20, 10}}, {9, {30, 20, 10, 0}}}) {
    EXPECT_EQ(Scores(store_->Top(c.limit)), c.scores) << "limit " << c.limit;
  }
}

TEST_F(PgRedisStoreTest, SeededPlayersRankWithLoggedInOnes) {
  // Each seed is a nickname, a score and a time. The 250 posted below falls between 300 and 200,
  // which gives the logged-in player index 2.
  store_->SeedPlayers({{"甲", 300, 10}, {"乙", 100, 10}, {"丙", 200, 10}});
  std::string uid = Players(1)[0];
  store_->SaveScore(uid, 250, 20);
  std::vector<RankEntry> top = store_->Top(10);
  ASSERT_EQ(top.size(), 4u);
  EXPECT_EQ(top[0].nickname, "甲");
  EXPECT_EQ(top[2].nickname, "丙");
  EXPECT_EQ(top[3].nickname, "乙");
  EXPECT_EQ(store_->RankOf(uid)->index, 2);
  EXPECT_EQ(top[1].nickname, store_->RankOf(uid)->nickname);
}

TEST_F(PgRedisStoreTest, ReplayGuardRefusesASignatureInsideTheWindow) {
  struct Case {
    std::string sign;
    int64_t now;
    bool fresh;
  };
  // With a window of 300, "aaa" from 1000 is refused at 1299 and accepted at 1301, so the refusals
  // in between did not extend the window. The acceptance at 1301 starts a new one, which refuses
  // 1400. Signatures differ by letter case.
  const std::vector<Case> cases = {
      {"aaa", 1000, true}, {"aaa", 1000, false}, {"aaa", 1299, false}, {"bbb", 1299, true},
      {"aaa", 1301, true}, {"aaa", 1400, false}, {"AAA", 1400, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(store_->RecordSignature(c.sign, c.now, 300), c.fresh) << c.sign << "@" << c.now;
  }
  // A second store (another process) sees the same signatures.
  std::unique_ptr<Store> other = Open();
  EXPECT_FALSE(other->RecordSignature("bbb", 1300, 300));
}

TEST_F(PgRedisStoreTest, GiftCodesAreRedeemedOncePerPlayerWhileUsesLast) {
  store_->AddGiftCode({"SPRING", "金币*100", 2});
  struct Case {
    std::string user, code;
    RedeemResult result;
  };
  // The order matters, as the code has two uses. The repeat by u1 takes none, so u2 gets the
  // second and u3 finds none left. The last row shows that a player who already redeemed is told
  // so even after the uses are gone.
  const std::vector<Case> cases = {
      {"u1", "SPRING", RedeemResult::Redeemed},    {"u1", "SPRING", RedeemResult::AlreadyRedeemed},
      {"u2", "SPRING", RedeemResult::Redeemed},    {"u3", "SPRING", RedeemResult::UsedUp},
      {"u1", "NOSUCH", RedeemResult::UnknownCode}, {"u2", "SPRING", RedeemResult::AlreadyRedeemed},
  };
  for (const Case& c : cases) {
    // Declared anew for each case, so a reward left from an earlier redemption cannot pass for
    // this one's.
    std::string reward;
    EXPECT_EQ(store_->RedeemGift(c.user, c.code, reward), c.result) << c.user << " " << c.code;
    EXPECT_EQ(reward, c.result == RedeemResult::Redeemed ? "金币*100" : "");
  }
}

TEST_F(PgRedisStoreTest, HitsAreCountedByKindAndGiveTheArchiveTime) {
  EXPECT_EQ(store_->ArchiveTime("u1"), 0);
  store_->RecordHit("login", "u1", R"({"node":"1"})", 1000);
  store_->RecordHit("login", "u2", R"({"node":"1"})", 1500);
  store_->RecordHit("guide", "u1", R"({"cid":"3","type":"1"})", 1200);
  EXPECT_EQ(store_->CountHits("login"), 2);
  EXPECT_EQ(store_->CountHits("guide"), 1);
  EXPECT_EQ(store_->CountHits("video"), 0);
  // The guide hit at 1200 counts although the login was at 1000: the time is kept per user across
  // kinds, and u2's later hit does not affect it.
  EXPECT_EQ(store_->ArchiveTime("u1"), 1200);
  EXPECT_EQ(store_->ArchiveTime("u2"), 1500);
}

// Two stores (as two server processes would be) post rising scores for the same few players from
// several threads each, so that posts for one player overtake each other between the database
// and Redis; both stores see one ranking with one row per player, at its best.
TEST_F(PgRedisStoreTest, TwoStoresOnOneDatabaseAndRedisAgreeOnTheRanking) {
  constexpr int kThreads = 6;
  constexpr int kRounds = 150;
  std::vector<std::string> uids = Players(3);
  std::unique_ptr<Store> other = Open();
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Even threads use the first store and odd ones the second, three each. The threads borrow the
    // stores and uids, so they must be joined before this test returns.
    Store* store = t % 2 == 0 ? store_.get() : other.get();
    threads.emplace_back([store, &uids, t] {
      for (int round = 0; round < kRounds; ++round) {
        for (size_t i = 0; i < uids.size(); ++i) {
          // Within a player each round and thread posts a different score, from 0 to 149 * 6 + 5 =
          // 899 above the player's base. Bases lie 100000 apart, so the final order of the players
          // does not depend on timing.
          store->SaveScore(uids[i], static_cast<int64_t>(i) * 100000 + round * kThreads + t,
                           1000 + round);
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();

  std::vector<RankEntry> top = store_->Top(100);
  ASSERT_EQ(top.size(), uids.size());
  ASSERT_EQ(Scores(top), Scores(other->Top(100)));
  for (size_t i = 0; i < uids.size(); ++i) {
    std::optional<RankEntry> mine = other->RankOf(uids[i]);
    ASSERT_TRUE(mine.has_value());
    // The best is the last round of the last thread, 150 * 6 - 1 = 899 above the base. The highest
    // base ranks first, so player 2 has index 1 and player 0 index 3.
    EXPECT_EQ(mine->score, static_cast<int64_t>(i) * 100000 + kRounds * kThreads - 1);
    EXPECT_EQ(mine->index, static_cast<int64_t>(uids.size() - i));
  }
}

TEST_F(PgRedisStoreTest, AnEmptiedRedisIsRebuiltFromTheDatabaseAtOpen) {
  std::vector<std::string> uids = Players(3);
  store_->SeedPlayers({{"甲", 150, 5}});
  store_->SaveScore(uids[0], 100, 10);
  store_->SaveScore(uids[1], 200, 20);
  std::vector<RankEntry> before = store_->Top(10);
  // The store is closed before the keys are deleted, so the ranking read afterwards has to come
  // from what the next Open restores.
  store_.reset();
  ClearRedis();

  store_ = Open();
  ASSERT_NE(store_, nullptr);
  std::vector<RankEntry> after = store_->Top(10);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].nickname, before[i].nickname);
    EXPECT_EQ(after[i].score, before[i].score);
  }
  // 100 stands behind 200 and the seeded 150. The third player never posted and must still have
  // index 0 after the rebuild.
  EXPECT_EQ(store_->RankOf(uids[0])->index, 3);
  EXPECT_EQ(store_->RankOf(uids[2])->index, 0);
}

TEST_F(PgRedisStoreTest, OpeningFailsWithAClearErrorWhenAServiceIsNotThere) {
  struct Case {
    std::string postgres, redis, errorPart;
  };
  const std::vector<Case> cases = {
      {"postgresql://taleloom@127.0.0.1:1/none", redis_, "PostgreSQL"},
      {url_, "redis://127.0.0.1:1/0", "Redis at 127.0.0.1:1"},
      {url_, "http://127.0.0.1:6379", "redis://"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(OpenPgRedisStore(c.postgres, c.redis, error), nullptr)
        << c.postgres << " " << c.redis;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tl::server
