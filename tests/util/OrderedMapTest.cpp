#include "util/OrderedMap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace tl {
namespace {

using Entries = std::vector<std::pair<int, char>>;

Entries entries(const OrderedMap<int, char>& map) {
  return {map.begin(), map.end()};
}

TEST(OrderedMap, EntriesStayInTheOrderTheyWereAdded) {
  struct Case {
    const char* name;
    void (*change)(OrderedMap<int, char>&);
    Entries expected;
  };
  const std::vector<Case> cases = {
      {"appended after the others",
       [](auto& m) { m.emplace(1, 'd'); },
       {{5, 'a'}, {2, 'b'}, {9, 'c'}, {1, 'd'}}},
      {"a known key keeps its place and value",
       [](auto& m) { EXPECT_FALSE(m.emplace(2, 'x').second); },
       {{5, 'a'}, {2, 'b'}, {9, 'c'}}},
      {"assigned in its place",
       [](auto& m) { m.insert_or_assign(5, 'z'); },
       {{5, 'z'}, {2, 'b'}, {9, 'c'}}},
      {"indexing a new key appends it",
       [](auto& m) { m[0] = 'n'; },
       {{5, 'a'}, {2, 'b'}, {9, 'c'}, {0, 'n'}}},
      {"erased from the middle", [](auto& m) { EXPECT_EQ(m.erase(2), 1u); }, {{5, 'a'}, {9, 'c'}}},
      {"erased by a predicate",
       [](auto& m) { erase_if(m, [](const auto& e) { return e.first > 4; }); },
       {{2, 'b'}}},
  };
  for (const Case& c : cases) {
    OrderedMap<int, char> map{{5, 'a'}, {2, 'b'}, {9, 'c'}};
    c.change(map);
    EXPECT_EQ(entries(map), c.expected) << c.name;
  }
}

TEST(OrderedMap, LooksUpByKey) {
  const OrderedMap<int, char> map{{5, 'a'}, {2, 'b'}, {5, 'c'}};  // the repeated 5 is ignored
  EXPECT_EQ(map.size(), 2u);
  EXPECT_TRUE(map.contains(2));
  EXPECT_FALSE(map.contains(7));
  EXPECT_EQ(map.at(5), 'a');
  EXPECT_EQ(map.find(7), map.end());
  EXPECT_THROW(map.at(7), std::out_of_range);
  // Equal means the same entries in the same order.
  EXPECT_EQ(map, (OrderedMap<int, char>{{5, 'a'}, {2, 'b'}}));
  EXPECT_NE(map, (OrderedMap<int, char>{{2, 'b'}, {5, 'a'}}));
}

}  // namespace
}  // namespace tl
