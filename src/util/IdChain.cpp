/*
 * Checks whether an id is already in the chain and writes out the loop that adding it would close.
 */
#include "util/IdChain.h"

#include <algorithm>

#include <fmt/format.h>

namespace tl {

bool IdChain::contains(int32_t id) const {
  return std::find(mIds.begin(), mIds.end(), id) != mIds.end();
}

std::string IdChain::ringText(int32_t id) const {
  const auto last = std::find(mIds.rbegin(), mIds.rend(), id);
  // base() points one past the match, hence the step back. For the chain 5, 7, 9 and id 7 the text
  // is "7 → 9 → 7"; an id not in the chain gets the whole chain before it.
  const auto from = last == mIds.rend() ? mIds.begin() : std::prev(last.base());
  std::string text;
  for (auto it = from; it != mIds.end(); ++it) text += fmt::format("{} → ", *it);
  return text + std::to_string(id);
}

}  // namespace tl
