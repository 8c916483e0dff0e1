#include "util/IdChain.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tl {
namespace {

TEST(IdChain, TheRingRunsFromTheIdsLastPlaceToTheEnd) {
  struct Case {
    std::vector<int32_t> chain;
    int32_t again;
    const char* ring;
  };
  const Case cases[] = {
      {{96}, 96, "96 → 96"},
      {{96, 97}, 96, "96 → 97 → 96"},
      {{5, 96, 97}, 97, "97 → 97"},
      {{90, 91, 90, 91}, 90, "90 → 91 → 90"},  // a chain that may repeat: the last lap
      {{1, 2}, 3, "1 → 2 → 3"},                // not on the chain: all of it
      {{}, 7, "7"},
  };
  for (const Case& c : cases) {
    IdChain chain;
    chain.ids() = c.chain;
    EXPECT_EQ(chain.ringText(c.again), c.ring);
  }
}

TEST(IdChain, ALinkLeavesTheChainHoweverTheWalkEnds) {
  IdChain chain;
  {
    const IdChain::Link outer(chain, 1);
    try {
      const IdChain::Link inner(chain, 2);
      EXPECT_TRUE(chain.contains(2));
      throw std::runtime_error("a missing source");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(chain.contains(2));
    EXPECT_TRUE(chain.contains(1));
    EXPECT_EQ(chain.size(), 1u);
  }
  EXPECT_EQ(chain.size(), 0u);
}

}  // namespace
}  // namespace tl
