#pragma once
// Probability tests, strongly seeded integers and random picks that skip given indexes.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/util/random.h"

namespace qv {

class RandomUtil {
 public:
  // 4 bytes from the cryptographic source, read little-endian.
  static int GetRandomSeed();
  // [min, max) from a generator seeded with GetRandomSeed.
  static int GetRandomInt(int min, int max);
  // True when the next double in [0, 1) of a fresh clock-seeded generator is below probability.
  static bool GetBool(float probability);
  static bool GetBool(Random& generator, float probability);

  // An item chosen with the engine's global generator, skipping the excluded indexes; *index gets
  // its position. Nothing left to choose (or an empty collection, or more exclusions than items)
  // gives index -1 and a default item.
  template <class C>
  static typename C::value_type GetRandomItem(const C& collection, const std::vector<int>* excluded,
                                              int* index) {
    using T = typename C::value_type;
    int count = static_cast<int>(std::size(collection));
    int chosen = -1;
    if (excluded == nullptr || excluded->empty()) {
      if (count > 0) chosen = Random::Global().Range(0, count);
    } else if (count >= static_cast<int>(excluded->size())) {
      std::vector<int> left;
      for (int i = 0; i < count; ++i) {
        if (std::find(excluded->begin(), excluded->end(), i) == excluded->end()) left.push_back(i);
      }
      if (!left.empty()) chosen = left[Random::Global().Range(0, static_cast<int>(left.size()))];
    }
    if (index) *index = chosen;
    if (chosen < 0) return T{};
    auto it = std::begin(collection);
    std::advance(it, chosen);
    return *it;
  }
  template <class C>
  static typename C::value_type GetRandomItem(const C& collection, const std::vector<int>& excluded,
                                              int* index) {
    return GetRandomItem(collection, &excluded, index);
  }
};

}  // namespace qv
