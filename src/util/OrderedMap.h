// OrderedMap: a small map that keeps its entries in the order they were added. Lookups walk the
// entries, which suits the few entries it is made for (a hero's gene chain, where the order of
// the chain is what matters, not the order of the ids).
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace tl {

template <class K, class V>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  // Entries in the order given; a repeated key keeps its first place and its first value.
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const value_type& entry : entries) emplace(entry.first, entry.second);
  }

  iterator begin() { return mEntries.begin(); }
  iterator end() { return mEntries.end(); }
  const_iterator begin() const { return mEntries.begin(); }
  const_iterator end() const { return mEntries.end(); }
  size_t size() const { return mEntries.size(); }
  bool empty() const { return mEntries.empty(); }
  void clear() { mEntries.clear(); }

  iterator find(const K& key) {
    return std::find_if(begin(), end(), [&](const value_type& e) { return e.first == key; });
  }
  const_iterator find(const K& key) const {
    return std::find_if(begin(), end(), [&](const value_type& e) { return e.first == key; });
  }
  bool contains(const K& key) const { return find(key) != end(); }

  // Appends the entry unless the key is there already; the bool tells whether it was added.
  template <class... Args>
  std::pair<iterator, bool> emplace(const K& key, Args&&... args) {
    if (auto it = find(key); it != end()) return {it, false};
    mEntries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<Args>(args)...));
    return {std::prev(end()), true};
  }
  // Replaces the value of a key in its place, or appends the entry.
  std::pair<iterator, bool> insert_or_assign(const K& key, V value) {
    if (auto it = find(key); it != end()) {
      it->second = std::move(value);
      return {it, false};
    }
    mEntries.emplace_back(key, std::move(value));
    return {std::prev(end()), true};
  }

  V& operator[](const K& key) { return emplace(key).first->second; }
  V& at(const K& key) {
    const auto it = find(key);
    if (it == end()) throw std::out_of_range("OrderedMap.at: no such key");
    return it->second;
  }
  const V& at(const K& key) const {
    const auto it = find(key);
    if (it == end()) throw std::out_of_range("OrderedMap.at: no such key");
    return it->second;
  }

  // Removes the entry of the key; the others keep their order. The number removed (0 or 1).
  size_t erase(const K& key) {
    const auto it = find(key);
    if (it == end()) return 0;
    mEntries.erase(it);
    return 1;
  }
  // Removes every entry the predicate holds for; the others keep their order.
  template <class Pred>
  friend size_t erase_if(OrderedMap& map, Pred pred) {
    return std::erase_if(map.mEntries, pred);
  }

  // Equal when the same entries stand in the same order.
  friend bool operator==(const OrderedMap&, const OrderedMap&) = default;

 private:
  std::vector<value_type> mEntries;
};

}  // namespace tl
