/*
 * Random integers and yes/no draws, where a call that is given no generator builds its own for one
 * draw.
 */
#include "core/util/random_util.h"

namespace qv {

int RandomUtil::GetRandomSeed() { return static_cast<int>(CryptoSeed()); }

int RandomUtil::GetRandomInt(int min, int max) {
  Random rnd(static_cast<uint32_t>(GetRandomSeed()));
  return rnd.Range(min, max);
}

bool RandomUtil::GetBool(float probability) {
  Random rnd;
  return GetBool(rnd, probability);
}

bool RandomUtil::GetBool(Random& generator, float probability) {
  // The comparison is strict, so 0 never succeeds and 1 always does.
  return generator.NextDouble() < static_cast<double>(probability);
}

}  // namespace qv
