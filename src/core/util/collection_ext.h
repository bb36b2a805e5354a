#pragma once
// Generic list, array and dictionary helpers used all over the game: emptiness tests, in-place
// shuffles, random picks, searches and small in-place sorts.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/util/random.h"

namespace qv {

class CollectionExt {
 public:
  template <class C>
  static bool IsNullOrEmpty(C* collection) {
    return collection == nullptr || collection->empty();
  }
  template <class C>
  static bool IsNullOrEmpty(const C& collection) {
    return collection.empty();
  }

  // Appends every item of second to first and returns first.
  template <class T>
  static std::vector<T>& Add(std::vector<T>& first, const std::vector<T>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
  }
  // Absent first and non-empty second: a new list equal to second. Absent or empty second: first
  // unchanged (absent stays absent).
  template <class T>
  static std::optional<std::vector<T>>& Add(std::optional<std::vector<T>>& first,
                                            const std::optional<std::vector<T>>& second) {
    if (!second || second->empty()) return first;
    if (!first) first.emplace();
    Add(*first, *second);
    return first;
  }

  // Fisher-Yates from the back over [start, size); items before start stay. With a seed the order
  // is repeatable; without, the generator is seeded from the clock. Note Shuffle(list, n) takes n
  // as the start index; a seed goes after it: Shuffle(list, 0, seed).
  template <class T>
  static void Shuffle(std::vector<T>& list, std::optional<int> seed = std::nullopt) {
    Shuffle(list, 0, seed);
  }
  template <class T>
  static void Shuffle(std::vector<T>& list, int start, std::optional<int> seed = std::nullopt) {
    Random rnd = MakeRandom(seed);
    if (start < 0) start = 0;
    int n = static_cast<int>(list.size());
    while (start < n) {
      int j = start + rnd.Range(0, n - start);
      --n;
      std::swap(list[j], list[n]);
    }
  }

  // Uniform pick. An empty list gives a default item (nothing to pick).
  template <class T>
  static T GetRandomItem(const std::vector<T>& list, std::optional<int> seed = std::nullopt) {
    if (list.empty()) return T{};
    Random rnd = MakeRandom(seed);
    return list[rnd.Range(0, static_cast<int>(list.size()))];
  }

  // count distinct items in drawing order. Asking for more than the list has distinct items stops
  // at all of them, instead of drawing forever.
  template <class T>
  static std::vector<T> GetRandomItems(const std::vector<T>& list, int count) {
    std::vector<T> result;
    if (count <= 0 || list.empty()) return result;
    int distinct = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      bool seen = false;
      for (size_t k = 0; k < i && !seen; ++k) seen = list[k] == list[i];
      if (!seen) ++distinct;
    }
    if (count > distinct) count = distinct;
    Random rnd;
    while (static_cast<int>(result.size()) < count) {
      const T& item = list[rnd.Range(0, static_cast<int>(list.size()))];
      bool taken = false;
      for (const T& r : result) {
        if (r == item) {
          taken = true;
          break;
        }
      }
      if (!taken) result.push_back(item);
    }
    return result;
  }

  // One of the map's values, uniformly.
  template <class Map>
  static typename Map::mapped_type GetRandomKey(const Map& map,
                                                std::optional<int> seed = std::nullopt) {
    std::vector<typename Map::mapped_type> values;
    values.reserve(map.size());
    for (const auto& [key, value] : map) values.push_back(value);
    return GetRandomItem(values, seed);
  }

  template <class T>
  using Match = std::function<bool(const T&)>;

  template <class T>
  static bool Exists(const std::vector<T>& array, const std::type_identity_t<Match<T>>& match) {
    return FindIndex(array, match) != -1;
  }
  // First match, or a default item.
  template <class T>
  static T Find(const std::vector<T>& array, const std::type_identity_t<Match<T>>& match) {
    int i = FindIndex(array, match);
    return i < 0 ? T{} : array[i];
  }
  template <class T>
  static std::vector<T> FindAll(const std::vector<T>& array,
                                const std::type_identity_t<Match<T>>& match) {
    RequireMatch(static_cast<bool>(match));
    std::vector<T> out;
    for (const T& item : array) {
      if (match(item)) out.push_back(item);
    }
    return out;
  }
  template <class T>
  static int FindIndex(const std::vector<T>& array, const std::type_identity_t<Match<T>>& match) {
    return FindIndex(array, 0, static_cast<int>(array.size()), match);
  }
  // First index in [start, start + count) that matches, else -1. A range outside the array throws
  // std::out_of_range; a missing predicate throws std::invalid_argument("match").
  template <class T>
  static int FindIndex(const std::vector<T>& array, int start, int count,
                       const std::type_identity_t<Match<T>>& match) {
    int size = static_cast<int>(array.size());
    if (start < 0 || start > size) throw std::out_of_range("startIndex");
    if (count < 0 || start > size - count) throw std::out_of_range("count");
    RequireMatch(static_cast<bool>(match));
    for (int i = start; i < start + count; ++i) {
      if (match(array[i])) return i;
    }
    return -1;
  }

  // First entry, in the map's order, whose value matches.
  template <class Map>
  static std::optional<std::pair<typename Map::key_type, typename Map::mapped_type>> Find(
      const Map& map, const std::function<bool(const typename Map::mapped_type&)>& match) {
    RequireMatch(static_cast<bool>(match));
    for (const auto& [key, value] : map) {
      if (match(value)) return std::make_pair(key, value);
    }
    return std::nullopt;
  }
  template <class Map>
  static Map FindAll(const Map& map,
                     const std::function<bool(const typename Map::mapped_type&)>& match) {
    RequireMatch(static_cast<bool>(match));
    Map out;
    for (const auto& [key, value] : map) {
      if (match(value)) out.emplace(key, value);
    }
    return out;
  }

  // In-place exchange sorts; the selector runs again for every comparison and equal keys may change
  // order (not stable).
  template <class T, class Selector>
  static void mOrderBy(std::vector<T>& list, Selector select) {
    ExchangeSort(list, select, [](int c) { return c > 0; });
  }
  template <class T, class Selector>
  static void mOrderByDescending(std::vector<T>& list, Selector select) {
    ExchangeSort(list, select, [](int c) { return c < 0; });
  }

 private:
  static Random MakeRandom(std::optional<int> seed) {
    return seed ? Random(static_cast<uint32_t>(*seed)) : Random();
  }
  static void RequireMatch(bool present) {
    if (!present) throw std::invalid_argument("match");
  }
  template <class K>
  static int Compare(const K& a, const K& b) {
    if (a < b) return -1;
    if (b < a) return 1;
    return 0;
  }
  template <class T, class Selector, class Swap>
  static void ExchangeSort(std::vector<T>& list, Selector& select, Swap should_swap) {
    int n = static_cast<int>(list.size());
    for (int i = 0; i + 1 < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        if (should_swap(Compare(select(list[i]), select(list[j])))) std::swap(list[i], list[j]);
      }
    }
  }
};

}  // namespace qv
