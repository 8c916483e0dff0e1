// The SQLite store's own rules, where the clock must be chosen: ranking ties, the replay window,
// the seeds.
#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "Service.h"
#include "sqlite/SqliteStore.h"

using namespace tl;
using namespace tl::server;
using namespace tl::server::test;

namespace {

// The store file has a fixed name, so a second call on the same folder reopens the same data, also
// after a command wrote it. A failed open is reported here with EXPECT, since ASSERT cannot return
// from a function with a result.
std::unique_ptr<SqliteStore> StoreIn(const TempFolder& folder) {
  std::string error;
  auto store = SqliteStore::Open(folder / "store.sqlite", error);
  EXPECT_TRUE(store) << error;
  return store;
}

TEST(SqliteStore, RanksByScoreThenEarlierTimeThenUid) {
  TempFolder folder;
  auto store = StoreIn(folder);
  const std::string late = store->LoginPlayer("late");
  const std::string early = store->LoginPlayer("early");
  const std::string tieX = store->LoginPlayer("tie-x");
  const std::string tieY = store->LoginPlayer("tie-y");
  const std::string none = store->LoginPlayer("no-score");
  // The saves run in another order than the expected ranking: late is saved first with time 2000
  // and must still come after early with 1000, so insertion order cannot pass for the rule.
  store->SaveScore(late, 50, 2000);
  store->SaveScore(early, 50, 1000);
  store->SaveScore(early, 50, 500);  // the same best again keeps its first time
  store->SaveScore(tieX, 40, 1000);
  store->SaveScore(tieY, 40, 1000);
  // The store makes up the uids, so which tied player has the smaller one is not known beforehand;
  // min and max put them in the ascending order the ranking must use.
  const std::string& firstTie = std::min(tieX, tieY);
  const std::string& secondTie = std::max(tieX, tieY);

  const std::vector<std::string> order = {early, late, firstTie, secondTie};
  for (size_t i = 0; i < order.size(); ++i) {
    const auto entry = store->RankOf(order[i]);
    ASSERT_TRUE(entry);
    // Places count from 1, so order[0] must have index 1 and order[3] index 4.
    EXPECT_EQ(entry->index, static_cast<int64_t>(i) + 1) << i;
  }
  const auto top = store->Top(10);
  ASSERT_EQ(top.size(), 4u);  // the player without a score is not ranked
  EXPECT_EQ(top[0].score, 50);
  EXPECT_EQ(top[3].score, 40);
  const auto unranked = store->RankOf(none);
  ASSERT_TRUE(unranked);
  // Index 0 means a known player without a score, while a uid the store does not know gives no
  // entry.
  EXPECT_EQ(unranked->index, 0);
  EXPECT_EQ(unranked->score, 0);
  EXPECT_FALSE(store->RankOf("nobody"));

  // A higher score moves the player and takes the new time.
  EXPECT_EQ(store->SaveScore(secondTie, 51, 3000), 51);
  // From 40 points to 51 the player passes both scores of 50 and goes from fourth place to first.
  EXPECT_EQ(store->RankOf(secondTie)->index, 1);
}

TEST(SqliteStore, SignaturesAreRememberedForTheWindowOnly) {
  TempFolder folder;
  auto store = StoreIn(folder);
  EXPECT_TRUE(store->RecordSignature("abc", 1000, 300));
  // At 1299 the signature is 299 seconds old and still refused; at 1301 it is 301 seconds old and
  // accepted. The refused try must not restart the window, or the last call would be refused as
  // well.
  EXPECT_FALSE(store->RecordSignature("abc", 1299, 300));
  EXPECT_TRUE(store->RecordSignature("def", 1299, 300));
  EXPECT_TRUE(store->RecordSignature("abc", 1301, 300));
}

TEST(SqliteStore, SeedsOnceAndInBulk) {
  TempFolder folder;
  auto store = StoreIn(folder);
  const std::vector<SeedPlayer> rivals = {{"甲", 30, 10}, {"乙", 20, 20}};
  EXPECT_TRUE(store->SeedPlayersOnce("rivals", rivals));
  // The second call must return false and add nothing, so two players remain rather than four.
  EXPECT_FALSE(store->SeedPlayersOnce("rivals", rivals));
  EXPECT_EQ(store->Top(10).size(), 2u);

  std::vector<SeedPlayer> many;
  // With i below 5000 the remainder changes nothing: the nicknames are all different, and the one
  // ending in 4999 belongs to the score 4999.
  for (int i = 0; i < 5000; ++i) many.push_back({"轮回者" + std::to_string(i % 10000), i, i});
  store->SeedPlayers(many);
  const auto top = store->Top(3);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].score, 4999);
  EXPECT_EQ(top[0].nickname, "轮回者4999");
}

TEST(SqliteStore, TheArchiveTimeIsTheLatestHitOrBestScore) {
  TempFolder folder;
  auto store = StoreIn(folder);
  EXPECT_EQ(store->ArchiveTime("u1"), 0);
  // u1 has hits of two kinds at 1000 and 1200, and the later counts; the hit of u2 at 1500 must
  // not leak into its answer.
  store->RecordHit("login", "u1", R"({"node":"1"})", 1000);
  store->RecordHit("guide", "u1", R"({"cid":"3","type":"1"})", 1200);
  store->RecordHit("login", "u2", R"({"node":"1"})", 1500);
  EXPECT_EQ(store->ArchiveTime("u1"), 1200);
  EXPECT_EQ(store->ArchiveTime("u2"), 1500);
  const std::string player = store->LoginPlayer("key");
  // This player has no hit at all, so the time of the best score, 1700, is the answer.
  store->SaveScore(player, 30, 1700);
  EXPECT_EQ(store->ArchiveTime(player), 1700);
}

TEST(SqliteStore, ReopenedFileKeepsEverything) {
  TempFolder folder;
  std::string uid;
  {
    // The inner block destroys this store before the file is opened again, so the checks below
    // read what reached the disk.
    auto store = StoreIn(folder);
    uid = store->LoginPlayer("key");
    store->SaveScore(uid, 7, 1);
    store->AddGiftCode({"CODE", "20000", 3});
    store->AddGiftCode({"CODE", "20002", 2});  // a code added again is changed
  }
  auto store = StoreIn(folder);
  EXPECT_EQ(store->LoginPlayer("key"), uid);
  EXPECT_EQ(store->RankOf(uid)->score, 7);
  const auto codes = store->GiftCodes();
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].reward, "20002");
  EXPECT_EQ(codes[0].usesLeft, 2);
}

TEST(ServerCommand, SeedRivalsAddsThemOnce) {
  TempFolder folder;
  const std::string store = "sqlite:" + (folder / "store.sqlite");
  const CommandResult first = RunCommand(folder, {"seed", "--rivals", "--store", store});
  // RunCommand waits for the process to end, so the commands use the store file one after another.
  EXPECT_EQ(first.exitCode, 0) << first.output;
  const CommandResult second = RunCommand(folder, {"seed", "--rivals", "--store", store});
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("already"), std::string::npos) << second.output;
  const CommandResult bulk = RunCommand(folder, {"seed", "--players", "1000", "--store", store});
  EXPECT_EQ(bulk.exitCode, 0) << bulk.output;

  auto opened = StoreIn(folder);
  const auto top = opened->Top(2000);
  // 12 rivals and 1000 bulk players make 1012; rivals added twice would give 1024. The limit of
  // 2000 is above both, so it cannot hide a surplus.
  EXPECT_EQ(top.size(), 1012u);
  const auto named = std::count_if(top.begin(), top.end(), [](const RankEntry& entry) {
    return !entry.nickname.starts_with("轮回者");
  });
  EXPECT_EQ(named, 12);
}

// The table of signing vectors the game is checked against is what the service accepts: each
// vector's sign matches, a changed one does not, nor the same digest in upper case.
TEST(ServiceSignature, AcceptsEveryVectorOfTheSharedTable) {
  std::ifstream in(TL_SIGNING_VECTORS);
  const auto vectors = nlohmann::json::parse(in);
  // An empty table would let the loop pass without checking anything.
  ASSERT_FALSE(vectors.empty());
  for (const auto& vector : vectors) {
    SCOPED_TRACE(vector["name"].get<std::string>());
    std::map<std::string, std::string> form;
    for (const auto& pair : vector["fields"]) form[pair[0]] = pair[1];
    const std::string key = vector["key"];
    const std::string sign = vector["sign"];
    form["sign"] = sign;
    EXPECT_TRUE(SignatureMatches(form, key));
    std::string upper = sign;
    // A vector whose sign had no letter from a to f would stay unchanged here, still match and
    // fail the next check, so new vectors need at least one.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    form["sign"] = upper;
    EXPECT_FALSE(SignatureMatches(form, key));
    form["sign"] = sign;
    // The first digit is swapped for one that surely differs, and the length stays the same.
    form["sign"][0] = sign[0] == '0' ? '1' : '0';
    EXPECT_FALSE(SignatureMatches(form, key));
    form.erase("sign");
    EXPECT_FALSE(SignatureMatches(form, key));
  }
}

}  // namespace
