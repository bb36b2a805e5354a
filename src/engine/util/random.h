#pragma once
// Pseudo-random numbers for game logic: deterministic when seeded, so tests and the shell's
// --seed give repeatable runs.
#include <cstdint>
#include <random>

namespace qv {

class Random {
 public:
  // Seeded from the clock (and a counter, so two generators made in the same tick differ).
  Random();
  explicit Random(uint32_t seed);

  void Seed(uint32_t seed);
  uint32_t seed() const { return seed_; }

  // Integer in [min, max_exclusive); min when the range is empty.
  int Range(int min, int max_exclusive);
  // Real in [min, max], both ends reachable; the bounds may come in either order.
  float Range(float min, float max);
  // Real in [0, 1].
  float Value01();
  // Real in [0, 1), 1 excluded.
  double NextDouble();
  uint32_t NextU32() { return static_cast<uint32_t>(engine_()); }

  // The engine-wide generator the game draws from when it names none.
  static Random& Global();
  // Reseeds the global generator (the shell's --seed, tests).
  static void SetGlobalSeed(uint32_t seed);

  // A seed drawn from a clock, for generators that are meant to differ run to run.
  static uint32_t ClockSeed();

 private:
  std::mt19937 engine_;
  uint32_t seed_ = 0;
};

// 4 bytes from the operating system's cryptographic random source, little-endian. Falls back to
// the clock seed when the source is unavailable.
uint32_t CryptoSeed();

}  // namespace qv
