// random.cpp: a seeded 64-bit mersenne twister behind the Random facade
#include "engine/core/random.h"

#include <cmath>
#include <random>

namespace mv {
namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine(std::random_device{}());
  return engine;
}
}  // namespace

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

// The draws are spelled out instead of left to <random>'s distributions, whose algorithms
// differ between standard libraries (libstdc++ natively, libc++ in the web build): a seed has to
// play the same everywhere. Both follow libstdc++'s, so the native sequences stay as they were.

// Lemire's nearly divisionless downscaling of one 64-bit draw to [lo, hi).
int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  unsigned __int128 product = static_cast<unsigned __int128>(Engine()()) * range;
  auto low = static_cast<uint64_t>(product);
  if (low < range) {
    const uint64_t threshold = (0 - range) % range;
    while (low < threshold) {
      product = static_cast<unsigned __int128>(Engine()()) * range;
      low = static_cast<uint64_t>(product);
    }
  }
  return static_cast<int>(lo + static_cast<int64_t>(product >> 64));
}

// One 64-bit draw over 2^64 in float, kept below 1, scaled onto [lo, hi].
float Random::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  float unit = static_cast<float>(Engine()()) / 18446744073709551616.0f;
  if (unit >= 1.0f) unit = std::nextafter(1.0f, 0.0f);
  return unit * (hi - lo) + lo;
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace mv
