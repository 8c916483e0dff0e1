// The store for a deployment of several server processes: PostgreSQL (libpqxx) keeps every
// player, score, hit and gift code and is the source of truth; the ranking is mirrored in a Redis
// sorted set (hiredis) so that a player's rank is one logarithmic ZRANK, and the replay guard is a
// Redis key per signature, seen by every process that shares the Redis.
//
// The tables live in the connection's current schema (the URL may set it, e.g.
// "?options=-csearch_path%3Dtaleloom"); the Redis keys start with "taleloom:<schema>:", so stores
// on different schemas can share one Redis database.
#pragma once

#include <memory>
#include <string>

#include "server/Store.h"

namespace tl::server {

// Opens (and on first use creates) the store. postgresUrl is a libpq connection URL
// ("postgresql://user@host:port/db"), redisUrl "redis://[:password@]host[:port][/db]". When the
// ranking set holds fewer players than the database (a fresh or emptied Redis), it is rebuilt
// from the database here. Returns nullptr and sets error when either service cannot be reached or
// the schema cannot be made.
std::unique_ptr<Store> OpenPgRedisStore(const std::string& postgresUrl, const std::string& redisUrl,
                                        std::string& error);

}  // namespace tl::server
