// SqliteStore: the store of one taleloom-server process in a single SQLite file (write-ahead
// log), created with its tables on first open. One connection, used by one thread at a time.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "Store.h"

struct sqlite3;

namespace tl::server {

class SqliteStore final : public Store {
 public:
  // Opens (or creates) the file; nullptr with a message in error when it cannot be used.
  static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::string LoginPlayer(const std::string& loginKey) override;
  bool HasPlayer(const std::string& uid) override;
  int64_t SaveScore(const std::string& uid, int64_t score, int64_t unixTime) override;
  std::optional<RankEntry> RankOf(const std::string& uid) override;
  std::vector<RankEntry> Top(int limit) override;
  void SeedPlayers(const std::vector<SeedPlayer>& players) override;
  bool SeedPlayersOnce(const std::string& batch, const std::vector<SeedPlayer>& players) override;

  void RecordHit(const std::string& kind, const std::string& userId, const std::string& fieldsJson,
                 int64_t unixTime) override;
  int64_t CountHits(const std::string& kind) override;

  bool RecordSignature(const std::string& sign, int64_t now, int64_t window) override;

  int64_t ArchiveTime(const std::string& userId) override;
  void AddGiftCode(const GiftCode& code) override;
  std::vector<GiftCode> GiftCodes() override;
  RedeemResult RedeemGift(const std::string& userId, const std::string& code,
                          std::string& reward) override;

 private:
  explicit SqliteStore(sqlite3* db);
  void InsertSeeded(const std::vector<SeedPlayer>& players);

  sqlite3* mDb;
  std::mutex mMutex;
};

}  // namespace tl::server
