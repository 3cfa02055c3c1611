// Random picks from collections and the single-cycle shuffle used to mix boards and maps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <utility>
#include <vector>

#include "framework/urandom.h"
#include "platform/platform_random.h"

namespace chipfall::Utils {

/// A uniformly chosen element (platform generator), or nullptr for an empty collection.
template <typename Container>
auto GetRandom(Container& items) -> decltype(&*std::begin(items)) {
  auto n = std::size(items);
  if (n == 0) return nullptr;
  auto index = PlatformRandom::Range(0, static_cast<int32_t>(n));
  return &*std::next(std::begin(items), index);
}

/// The permutation behind Unsort: result[k] is the old index of element k. For n >= 2 no
/// index stays in place (a single cycle through all of them).
inline std::vector<size_t> UnsortOrder(size_t n, URandom* random = nullptr) {
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t{0});
  for (size_t i = n > 0 ? n - 1 : 0; i >= 1; --i) {
    int32_t top = static_cast<int32_t>(i);
    size_t j =
        static_cast<size_t>(random ? random->Range(0, top - 1) : PlatformRandom::Range(0, top));
    std::swap(order[i], order[j]);
  }
  return order;
}

/// A new list with the same elements in a random order where none keeps its place.
template <typename T>
std::vector<T> Unsort(const std::vector<T>& items, URandom* random = nullptr) {
  if (items.size() < 2) return items;
  std::vector<T> result;
  result.reserve(items.size());
  for (size_t k : UnsortOrder(items.size(), random)) result.push_back(items[k]);
  return result;
}

/// A new insertion-ordered map holding the same pairs, inserted in the Unsort order of the
/// original's enumeration order. Map needs begin/end over pairs and emplace(key, value).
template <typename Map>
Map UnsortMap(const Map& map, URandom* random = nullptr) {
  std::vector<typename Map::const_iterator> entries;
  for (auto it = map.begin(); it != map.end(); ++it) entries.push_back(it);
  Map result;
  if (entries.size() < 2) {
    for (auto it : entries) result.emplace(it->first, it->second);
    return result;
  }
  for (size_t k : UnsortOrder(entries.size(), random))
    result.emplace(entries[k]->first, entries[k]->second);
  return result;
}

}  // namespace chipfall::Utils
