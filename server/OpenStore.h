// Opens the store a store address names: "sqlite:FILE" or "postgresql://..." (with a Redis
// address for the ranking).
#pragma once

#include <memory>
#include <string>

#include "Store.h"

namespace tl::server {

// nullptr with a message in error when the address is not understood or the store cannot be
// opened.
std::unique_ptr<Store> OpenStore(const std::string& storeUrl, const std::string& redisUrl,
                                 std::string& error);

}  // namespace tl::server
