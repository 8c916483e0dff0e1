/*
 * Picks the store backend by the prefix of the address and hands over to that backend's opener,
 * which reports through the same error string.
 */
#include "OpenStore.h"

#include "pgredis/PgRedisStore.h"
#include "sqlite/SqliteStore.h"

namespace tl::server {

std::unique_ptr<Store> OpenStore(const std::string& storeUrl, const std::string& redisUrl,
                                 std::string& error) {
  static constexpr std::string_view kSqlite = "sqlite:";
  if (storeUrl.starts_with(kSqlite)) {
    // The rest after the prefix is the path as it stands: sqlite:/tmp/a.db opens /tmp/a.db.
    const std::string path = storeUrl.substr(kSqlite.size());
    if (path.empty()) {
      error = "the store address sqlite: names no file";
      return nullptr;
    }
    return SqliteStore::Open(path, error);
  }
  if (storeUrl.starts_with("postgresql://") || storeUrl.starts_with("postgres://")) {
    // Only this branch needs the Redis address; the SQLite branch ignores it.
    if (redisUrl.empty()) {
      error = "a PostgreSQL store needs a Redis for the ranking (--redis redis://...)";
      return nullptr;
    }
    return OpenPgRedisStore(storeUrl, redisUrl, error);
  }
  // Not echoed: a database address may hold a password.
  error = "unknown store address (expected sqlite:FILE or postgresql://...)";
  return nullptr;
}

}  // namespace tl::server
