#include "engine/util/random.h"

#include <openssl/rand.h>

#include <atomic>
#include <chrono>
#include <utility>

namespace qv {

Random::Random() : Random(ClockSeed()) {}

Random::Random(uint32_t seed) { Seed(seed); }

void Random::Seed(uint32_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

int Random::Range(int min, int max_exclusive) {
  if (max_exclusive <= min) return min;
  // Work in 64 bits so that the full int span does not overflow.
  uint64_t span = static_cast<uint64_t>(int64_t(max_exclusive) - int64_t(min));
  std::uniform_int_distribution<uint64_t> dist(0, span - 1);
  return static_cast<int>(int64_t(min) + int64_t(dist(engine_)));
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  float t = Value01();
  float v = min + (max - min) * t;
  // Rounding can step just past an end; keep it inside.
  if (v < min) v = min;
  if (v > max) v = max;
  return v;
}

float Random::Value01() {
  // 24 bits give every float step in [0, 1] with 1 itself reachable.
  constexpr uint32_t kSteps = (1u << 24);
  std::uniform_int_distribution<uint32_t> dist(0, kSteps);
  uint32_t r = dist(engine_);
  return static_cast<float>(r) / static_cast<float>(kSteps);
}

double Random::NextDouble() {
  std::uniform_int_distribution<uint64_t> dist(0, (uint64_t(1) << 53) - 1);
  return static_cast<double>(dist(engine_)) / static_cast<double>(uint64_t(1) << 53);
}

Random& Random::Global() {
  static Random global;
  return global;
}

void Random::SetGlobalSeed(uint32_t seed) { Global().Seed(seed); }

uint32_t Random::ClockSeed() {
  static std::atomic<uint32_t> counter{0};
  auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  uint64_t x =
      static_cast<uint64_t>(ticks) ^ (uint64_t(counter.fetch_add(1)) * 0x9E3779B97F4A7C15ull);
  // Mix so that nearby ticks give unrelated seeds.
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  return static_cast<uint32_t>(x);
}

uint32_t CryptoSeed() {
  unsigned char b[4] = {0, 0, 0, 0};
  if (RAND_bytes(b, sizeof b) != 1) return Random::ClockSeed();
  return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

}  // namespace qv
