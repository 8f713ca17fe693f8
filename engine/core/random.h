// random.h: the one seedable uniform random source
#pragma once
#include <cstdint>

namespace mv {

struct Random {
  static void Seed(uint64_t seed);
  // Uniform in [minInclusive, maxExclusive); min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, max].
  static float Range(float min, float max);
  static float Value();  // [0, 1]
};

}  // namespace mv
