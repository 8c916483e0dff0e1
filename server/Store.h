// Store: what taleloom-server keeps, behind one interface so that one process can use a single
// SQLite file and several processes can share one PostgreSQL database with the ranking in a
// Redis sorted set. Every operation is safe to call from the server's worker threads at once.
// Players are known to others only by their nickname; the uid is an opaque id of the service's
// own making that only its player gets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tl::server {

// One row of the ranking as a player sees it: no ids.
struct RankEntry {
  std::string nickname;
  int64_t score = 0;
  int64_t index = 0;  // the rank, 1 for the best
};

// A gift code and what it gives (the reward's text, as the game's gift table spells it).
struct GiftCode {
  std::string code;
  std::string reward;
  int64_t usesLeft = 1;  // how many players may still redeem it
};

// A player put in by the operator's seed command (named rivals, or many for a benchmark).
struct SeedPlayer {
  std::string nickname;
  int64_t score = 0;
  int64_t unixTime = 0;
};

enum class RedeemResult { Redeemed, UnknownCode, AlreadyRedeemed, UsedUp };

class Store {
 public:
  virtual ~Store() = default;

  // Leaderboard. The player of a store login, made on its first login; loginKey is a digest of
  // the login's credentials (never the credentials themselves). Returns the player's uid.
  virtual std::string LoginPlayer(const std::string& loginKey) = 0;
  virtual bool HasPlayer(const std::string& uid) = 0;
  // Keeps the player's best score and the time it was first reached; returns the best.
  virtual int64_t SaveScore(const std::string& uid, int64_t score, int64_t unixTime) = 0;
  // Ranked by score (higher first), then the earlier time, then the uid.
  virtual std::optional<RankEntry> RankOf(const std::string& uid) = 0;
  virtual std::vector<RankEntry> Top(int limit) = 0;
  // Adds players that no login owns (each gets a uid of its own), in one transaction.
  virtual void SeedPlayers(const std::vector<SeedPlayer>& players) = 0;
  // SeedPlayers once per batch name: false (and nothing added) when that batch was seeded before.
  virtual bool SeedPlayersOnce(const std::string& batch,
                               const std::vector<SeedPlayer>& players) = 0;

  // Analytics: one hit point of a kind ("login", "guide", ...) with its fields as JSON.
  virtual void RecordHit(const std::string& kind, const std::string& userId,
                         const std::string& fieldsJson, int64_t unixTime) = 0;
  virtual int64_t CountHits(const std::string& kind) = 0;

  // Replay guard: true when the signature was not seen since now - window (and records it).
  virtual bool RecordSignature(const std::string& sign, int64_t now, int64_t window) = 0;

  // Player data: the archive time of a player, the last time the service stored something of
  // theirs (an analytics hit, or the best score first reached; 0 when none), and gift codes.
  virtual int64_t ArchiveTime(const std::string& userId) = 0;
  // Adds the code, or replaces the reward and uses of a code already there.
  virtual void AddGiftCode(const GiftCode& code) = 0;
  // Every gift code, ordered by code.
  virtual std::vector<GiftCode> GiftCodes() = 0;
  virtual RedeemResult RedeemGift(const std::string& userId, const std::string& code,
                                  std::string& reward) = 0;
};

}  // namespace tl::server
