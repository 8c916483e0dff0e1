/*
 * Keeps players, scores, analytics hits, replay signatures and gift codes in SQLite through
 * short-lived prepared statements. Open sets up the connection and the tables before a store
 * exists, so the methods can rely on both. Each public call on a store takes the mutex first;
 * InsertSeeded takes none and relies on its callers holding it, as the mutex is not recursive.
 * Work that must succeed or fail as a whole runs in a Transaction. A failing statement throws
 * std::runtime_error, which Open turns into a message.
 */
#include "sqlite/SqliteStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Ids.h"

namespace tl::server {
namespace {

// The schema: players (a login's digest for those who logged in, none for seeded ones) with
// their best score and the time it was first reached, the analytics hits, the signatures seen
// lately, gift codes and who redeemed them, and seed batches done.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
  uid TEXT PRIMARY KEY,
  login_key TEXT UNIQUE,
  nickname TEXT NOT NULL,
  score INTEGER,
  score_time INTEGER
);
CREATE INDEX IF NOT EXISTS players_rank ON players (score DESC, score_time ASC, uid ASC)
  WHERE score IS NOT NULL;
CREATE TABLE IF NOT EXISTS hits (
  id INTEGER PRIMARY KEY,
  kind TEXT NOT NULL,
  user_id TEXT NOT NULL,
  fields TEXT NOT NULL,
  time INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS hits_kind ON hits (kind);
CREATE TABLE IF NOT EXISTS signatures (sign TEXT PRIMARY KEY, time INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS signatures_time ON signatures (time);
CREATE TABLE IF NOT EXISTS gift_codes (
  code TEXT PRIMARY KEY,
  reward TEXT NOT NULL,
  uses_left INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS gift_redemptions (
  code TEXT NOT NULL,
  user_id TEXT NOT NULL,
  PRIMARY KEY (code, user_id)
);
CREATE TABLE IF NOT EXISTS seed_batches (name TEXT PRIMARY KEY);
)sql";

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw std::runtime_error(fmt::format("sqlite {}: {}", what, sqlite3_errmsg(db)));
}

// One prepared statement, finalised when it goes out of scope.
class Statement {
 public:
  // Parameters are bound from index 1, while columns are read from 0. When preparing fails SQLite
  // leaves mStmt null, so the throw leaks nothing although no destructor runs.
  Statement(sqlite3* db, const char* sql) : mDb(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &mStmt, nullptr) != SQLITE_OK) Fail(db, "prepare");
  }
  ~Statement() { sqlite3_finalize(mStmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes now, so the caller's string need not outlive
    // Bind.
    if (sqlite3_bind_text(mStmt, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
      Fail(mDb, "bind");
    }
    return *this;
  }
  Statement& Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(mStmt, index, value) != SQLITE_OK) Fail(mDb, "bind");
    return *this;
  }
  // True while there is a row.
  bool Step() {
    // Anything but a row or the normal end, such as a broken constraint, throws, so false means
    // the statement finished.
    const int rc = sqlite3_step(mStmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(mDb, "step");
  }
  void Run() {
    while (Step()) {
    }
  }
  // A statement that was stepped must be reset before it takes new values. Resetting keeps the old
  // ones, so they are cleared separately.
  void Reset() {
    sqlite3_reset(mStmt);
    sqlite3_clear_bindings(mStmt);
  }
  bool IsNull(int column) { return sqlite3_column_type(mStmt, column) == SQLITE_NULL; }
  int64_t Int(int column) { return sqlite3_column_int64(mStmt, column); }
  std::string Text(int column) {
    // NULL comes back as an empty string; use IsNull to tell them apart. The text is fetched first
    // so that the byte count is that of its UTF-8 form.
    const auto* text = sqlite3_column_text(mStmt, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(mStmt, column)));
  }

 private:
  sqlite3* mDb;
  sqlite3_stmt* mStmt = nullptr;
};

void Exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string text = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    throw std::runtime_error(fmt::format("sqlite: {}", text));
  }
}

// BEGIN IMMEDIATE ... COMMIT, rolled back when left by an exception.
class Transaction {
 public:
  // IMMEDIATE takes the write lock at the start, so no other connection can change the rows
  // between a method's reads and its writes.
  explicit Transaction(sqlite3* db) : mDb(db) { Exec(db, "BEGIN IMMEDIATE"); }
  // An early return without Commit rolls back too. The result is ignored because a destructor must
  // not throw. Declare the transaction after the lock and before the statements: they are then
  // finalised first, and the mutex is released last.
  ~Transaction() {
    if (!mDone) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit() {
    Exec(mDb, "COMMIT");
    // Set only once COMMIT has succeeded, so a failed commit is still rolled back.
    mDone = true;
  }

 private:
  sqlite3* mDb;
  bool mDone = false;
};

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  const int rc =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually returns a handle even when opening fails, so it must still be closed; closing
    // null does nothing.
    error = fmt::format("cannot open the store file {}: {}", path,
                        db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return nullptr;
  }
  // SQLite opens a file it may not write read-only; the service must write, so that is an
  // error at start rather than a fault at the first login.
  if (sqlite3_db_readonly(db, "main") == 1) {
    error = fmt::format("cannot write the store file {}", path);
    sqlite3_close(db);
    return nullptr;
  }
  try {
    // Set first, so that the statements below already wait up to 5000 ms for another connection's
    // lock.
    sqlite3_busy_timeout(db, 5000);
    Exec(db, "PRAGMA journal_mode=WAL");
    // With the write-ahead log, NORMAL does not sync at each commit: a power cut may lose the
    // latest commits but leaves the file consistent.
    Exec(db, "PRAGMA synchronous=NORMAL");
    Exec(db, kSchema);
  } catch (const std::exception& e) {
    error = fmt::format("cannot use the store file {}: {}", path, e.what());
    sqlite3_close(db);
    return nullptr;
  }
  return std::unique_ptr<SqliteStore>(new SqliteStore(db));
}

SqliteStore::SqliteStore(sqlite3* db) : mDb(db) {}

SqliteStore::~SqliteStore() {
  // sqlite3_close refuses while statements are open; they are all local to a method, so none is
  // left here.
  sqlite3_close(mDb);
}

// Returns the uid tied to the login key, or creates a player. One lock over lookup and insert
// keeps two threads from both missing the key; across processes the UNIQUE column makes the second
// insert throw.
std::string SqliteStore::LoginPlayer(const std::string& loginKey) {
  std::lock_guard lock(mMutex);
  Statement find(mDb, "SELECT uid FROM players WHERE login_key = ?");
  if (find.Bind(1, loginKey).Step()) return find.Text(0);
  const std::string uid = RandomUid();
  Statement insert(mDb, "INSERT INTO players (uid, login_key, nickname) VALUES (?, ?, ?)");
  insert.Bind(1, uid).Bind(2, loginKey).Bind(3, RandomNickname()).Run();
  return uid;
}

bool SqliteStore::HasPlayer(const std::string& uid) {
  std::lock_guard lock(mMutex);
  Statement find(mDb, "SELECT 1 FROM players WHERE uid = ?");
  return find.Bind(1, uid).Step();
}

// Returns the best score after the call, not always the one passed in. With a best of 500, saving
// 500 or less changes nothing and returns 500, while 600 replaces it. An unknown uid throws.
int64_t SqliteStore::SaveScore(const std::string& uid, int64_t score, int64_t unixTime) {
  std::lock_guard lock(mMutex);
  // Only a higher score replaces the best, and with it the time it was reached.
  Statement update(mDb,
                   "UPDATE players SET score = ?1, score_time = ?2 "
                   "WHERE uid = ?3 AND (score IS NULL OR score < ?1)");
  update.Bind(1, score).Bind(2, unixTime).Bind(3, uid).Run();
  Statement best(mDb, "SELECT score FROM players WHERE uid = ?");
  if (!best.Bind(1, uid).Step()) throw std::runtime_error("SaveScore: no such player");
  return best.Int(0);
}

// An unknown uid gives nullopt; a player without a score gives an entry with only the nickname
// filled in.
std::optional<RankEntry> SqliteStore::RankOf(const std::string& uid) {
  std::lock_guard lock(mMutex);
  Statement find(mDb, "SELECT nickname, score, score_time FROM players WHERE uid = ?");
  if (!find.Bind(1, uid).Step()) return std::nullopt;
  RankEntry entry;
  entry.nickname = find.Text(0);
  if (find.IsNull(1)) return entry;
  entry.score = find.Int(1);
  const int64_t time = find.Int(2);
  // Two range counts over the ranking index (one OR of both would not use it): the players with
  // a higher score, and those with the same score reached earlier or at once with a lower uid.
  Statement ahead(mDb,
                  "SELECT (SELECT COUNT(*) FROM players WHERE score IS NOT NULL AND score > ?1) + "
                  "(SELECT COUNT(*) FROM players WHERE score IS NOT NULL AND score = ?1 AND "
                  "(score_time < ?2 OR (score_time = ?2 AND uid < ?3)))");
  // The tie-break must match the ORDER BY in Top, or the two would disagree. With three higher
  // scores and two equal ones reached earlier, five are ahead and the index is 6.
  ahead.Bind(1, entry.score).Bind(2, time).Bind(3, uid).Step();
  entry.index = ahead.Int(0) + 1;
  return entry;
}

std::vector<RankEntry> SqliteStore::Top(int limit) {
  std::lock_guard lock(mMutex);
  Statement top(mDb,
                "SELECT nickname, score FROM players WHERE score IS NOT NULL "
                "ORDER BY score DESC, score_time ASC, uid ASC LIMIT ?");
  top.Bind(1, int64_t{limit});
  std::vector<RankEntry> entries;
  while (top.Step()) {
    entries.push_back({top.Text(0), top.Int(1), static_cast<int64_t>(entries.size()) + 1});
  }
  return entries;
}

// Expects the caller's open transaction: without it each insert would commit on its own, and a
// failure would leave part of the batch behind.
void SqliteStore::InsertSeeded(const std::vector<SeedPlayer>& players) {
  // In the order of the uids, the primary key's pages fill one after the other instead of all
  // at random, and a large page cache for the batch keeps the ranking index's pages at hand:
  // a million players take seconds, not minutes.
  std::vector<std::pair<std::string, const SeedPlayer*>> rows;
  rows.reserve(players.size());
  for (const SeedPlayer& player : players) rows.emplace_back(RandomUid(), &player);
  std::sort(rows.begin(), rows.end());
  // Negative sizes are in KiB, so this is 256 MiB; -2000 below is SQLite's usual default.
  Exec(mDb, "PRAGMA cache_size = -262144");
  Statement insert(mDb,
                   "INSERT INTO players (uid, nickname, score, score_time) VALUES (?, ?, ?, ?)");
  for (const auto& [uid, player] : rows) {
    insert.Bind(1, uid).Bind(2, player->nickname).Bind(3, player->score);
    insert.Bind(4, player->unixTime).Run();
    insert.Reset();
  }
  Exec(mDb, "PRAGMA cache_size = -2000");
}

void SqliteStore::SeedPlayers(const std::vector<SeedPlayer>& players) {
  std::lock_guard lock(mMutex);
  Transaction transaction(mDb);
  InsertSeeded(players);
  transaction.Commit();
}

// The mark and the players commit together, so a failed batch stays unmarked and can be run again.
bool SqliteStore::SeedPlayersOnce(const std::string& batch,
                                  const std::vector<SeedPlayer>& players) {
  std::lock_guard lock(mMutex);
  Transaction transaction(mDb);
  Statement mark(mDb, "INSERT OR IGNORE INTO seed_batches (name) VALUES (?)");
  mark.Bind(1, batch).Run();
  // A name already present is ignored and counts 0 changes. Read this before InsertSeeded, whose
  // inserts overwrite the count.
  if (sqlite3_changes(mDb) == 0) return false;
  InsertSeeded(players);
  transaction.Commit();
  return true;
}

void SqliteStore::RecordHit(const std::string& kind, const std::string& userId,
                            const std::string& fieldsJson, int64_t unixTime) {
  std::lock_guard lock(mMutex);
  Statement insert(mDb, "INSERT INTO hits (kind, user_id, fields, time) VALUES (?, ?, ?, ?)");
  insert.Bind(1, kind).Bind(2, userId).Bind(3, fieldsJson).Bind(4, unixTime).Run();
}

int64_t SqliteStore::CountHits(const std::string& kind) {
  std::lock_guard lock(mMutex);
  Statement count(mDb, "SELECT COUNT(*) FROM hits WHERE kind = ?");
  count.Bind(1, kind).Step();
  return count.Int(0);
}

bool SqliteStore::RecordSignature(const std::string& sign, int64_t now, int64_t window) {
  std::lock_guard lock(mMutex);
  Transaction transaction(mDb);
  // Signatures older than the window can no longer pass the timestamp check: forget them.
  Statement prune(mDb, "DELETE FROM signatures WHERE time < ?");
  // With now at 1000 and a window of 300, times below 700 are deleted and 700 itself stays.
  prune.Bind(1, now - window).Run();
  Statement insert(mDb, "INSERT OR IGNORE INTO signatures (sign, time) VALUES (?, ?)");
  insert.Bind(1, sign).Bind(2, now).Run();
  // Read straight after the insert, since the prune sets this count too. A repeated signature
  // counts 0 and keeps its first time.
  const bool fresh = sqlite3_changes(mDb) > 0;
  transaction.Commit();
  return fresh;
}

// Gives the later of the user's last hit and best-score time, or 0 with neither. The coalesce
// calls are needed because SQLite's max of several arguments is NULL if one is.
int64_t SqliteStore::ArchiveTime(const std::string& userId) {
  std::lock_guard lock(mMutex);
  Statement find(mDb,
                 "SELECT max(coalesce((SELECT max(time) FROM hits WHERE user_id = ?1), 0), "
                 "coalesce((SELECT score_time FROM players WHERE uid = ?1), 0))");
  return find.Bind(1, userId).Step() ? find.Int(0) : 0;
}

// An existing code gets the new reward and uses, but its redemptions stay, so earlier redeemers
// still get AlreadyRedeemed.
void SqliteStore::AddGiftCode(const GiftCode& code) {
  std::lock_guard lock(mMutex);
  Statement insert(mDb,
                   "INSERT INTO gift_codes (code, reward, uses_left) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (code) DO UPDATE SET reward = ?2, uses_left = ?3");
  insert.Bind(1, code.code).Bind(2, code.reward).Bind(3, code.usesLeft).Run();
}

std::vector<GiftCode> SqliteStore::GiftCodes() {
  std::lock_guard lock(mMutex);
  Statement all(mDb, "SELECT code, reward, uses_left FROM gift_codes ORDER BY code");
  std::vector<GiftCode> codes;
  while (all.Step()) codes.push_back({all.Text(0), all.Text(1), all.Int(2)});
  return codes;
}

// The checks and both writes share one write transaction, so two processes cannot both take the
// last use. The reward argument is set only after the commit and is left untouched on other
// results.
RedeemResult SqliteStore::RedeemGift(const std::string& userId, const std::string& code,
                                     std::string& reward) {
  std::lock_guard lock(mMutex);
  Transaction transaction(mDb);
  Statement find(mDb, "SELECT reward, uses_left FROM gift_codes WHERE code = ?");
  if (!find.Bind(1, code).Step()) return RedeemResult::UnknownCode;
  const std::string text = find.Text(0);
  const int64_t usesLeft = find.Int(1);
  Statement redeemed(mDb, "SELECT 1 FROM gift_redemptions WHERE code = ? AND user_id = ?");
  // Checked before the uses left, so whoever took the last one hears AlreadyRedeemed rather than
  // UsedUp.
  if (redeemed.Bind(1, code).Bind(2, userId).Step()) return RedeemResult::AlreadyRedeemed;
  if (usesLeft <= 0) return RedeemResult::UsedUp;
  Statement use(mDb, "UPDATE gift_codes SET uses_left = uses_left - 1 WHERE code = ?");
  use.Bind(1, code).Run();
  Statement record(mDb, "INSERT INTO gift_redemptions (code, user_id) VALUES (?, ?)");
  record.Bind(1, code).Bind(2, userId).Run();
  transaction.Commit();
  reward = text;
  return RedeemResult::Redeemed;
}

}  // namespace tl::server
