// random_test.cpp: a seed gives the same draws under every standard library
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/random.h"

namespace mv {
namespace {

std::vector<int> Ints(uint64_t seed, int lo, int hi, int n) {
  Random::Seed(seed);
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::Range(lo, hi));
  return out;
}

std::vector<float> Floats(uint64_t seed, float lo, float hi, int n) {
  Random::Seed(seed);
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::Range(lo, hi));
  return out;
}

// The walkthroughs run under seed 1 natively and in the web build alike; these are its draws.
TEST(Random, SeedOneGivesTheSameDrawsEverywhere) {
  EXPECT_EQ(Ints(1, 0, 100, 8), (std::vector<int>{13, 13, 45, 2, 35, 91, 47, 7}));
  EXPECT_EQ(Floats(1, 0.0f, 1.0f, 4), (std::vector<float>{0.133876637f, 0.136407033f, 0.45121491f, 0.021024229f}));
}

TEST(Random, StaysInItsRange) {
  for (int v : Ints(7, -3, 4, 2000)) {
    EXPECT_GE(v, -3);
    EXPECT_LT(v, 4);
  }
  for (float v : Floats(7, 2.0f, 5.0f, 2000)) {
    EXPECT_GE(v, 2.0f);
    EXPECT_LE(v, 5.0f);
  }
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(3.0f, 1.0f), 3.0f);
  EXPECT_EQ(Ints(9, INT32_MIN, INT32_MAX, 1).size(), 1u);
}

#ifdef __GLIBCXX__
// Natively the draws are libstdc++'s own, so the play-throughs written against it still hold.
TEST(Random, MatchesLibstdcxxDistributions) {
  std::mt19937_64 engine(42);
  Random::Seed(42);
  for (int i = 0; i < 1000; ++i) {
    int hi = 1 + i % 97;
    ASSERT_EQ(Random::Range(-5, hi), std::uniform_int_distribution<int>(-5, hi - 1)(engine));
    ASSERT_EQ(Random::Range(0.5f, 9.0f), std::uniform_real_distribution<float>(0.5f, 9.0f)(engine));
  }
}
#endif

}  // namespace
}  // namespace mv
