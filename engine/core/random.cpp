// random.cpp: a seeded 64-bit mersenne twister behind the Random facade
#include "engine/core/random.h"

#include <random>

namespace mv {
namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine(std::random_device{}());
  return engine;
}
}  // namespace

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(Engine());
}

float Random::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(Engine());
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace mv
