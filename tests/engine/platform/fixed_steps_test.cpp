// fixed_steps_test.cpp: game logic in 60 Hz steps at every display rate and through stalls
#include "engine/platform/fixed_steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace mv {
namespace {

// The steps of each display frame over `seconds` at `hz` (after the first call, which starts).
std::vector<int> StepsAt(double hz, double seconds) {
  FixedSteps steps;
  steps.StepsDue(0);
  std::vector<int> each;
  for (int frame = 1; frame <= static_cast<int>(seconds * hz + 0.5); ++frame) each.push_back(steps.StepsDue(frame / hz));
  return each;
}

TEST(FixedSteps, SixtyStepsASecondAtEveryDisplayRate) {
  struct { double hz; int fewest, most; } cases[] = {
      {30, 2, 2}, {60, 1, 1}, {90, 0, 1}, {120, 0, 1}, {144, 0, 1}, {50, 1, 2},
  };
  for (auto c : cases) {
    std::vector<int> each = StepsAt(c.hz, 10);
    int total = 0, fewest = 99, most = 0;
    for (int n : each) {
      total += n;
      fewest = std::min(fewest, n);
      most = std::max(most, n);
    }
    EXPECT_EQ(total, 600) << c.hz << " Hz";
    EXPECT_EQ(fewest, c.fewest) << c.hz << " Hz";
    EXPECT_EQ(most, c.most) << c.hz << " Hz";
  }
}

TEST(FixedSteps, TheFirstFrameRunsOneStep) {
  FixedSteps steps;
  EXPECT_EQ(steps.StepsDue(5.0), 1);
  EXPECT_EQ(steps.StepsDue(5.0), 0);
  EXPECT_EQ(steps.StepsDue(5.0 + FixedSteps::kStep), 1);
}

TEST(FixedSteps, AStallCatchesUpAtMostSixStepsAndDropsTheRest) {
  struct { double stall; int steps; } cases[] = {
      {0.05, 3},  // a slow frame: its time is made up
      {0.1, 6},
      {0.5, FixedSteps::kMaxSteps},
      {30, FixedSteps::kMaxSteps},  // a suspended laptop
  };
  for (auto c : cases) {
    FixedSteps steps;
    steps.StepsDue(0);
    EXPECT_EQ(steps.StepsDue(c.stall), c.steps) << c.stall;
    // The frames after it are ordinary ones: nothing of the stall is still owed.
    EXPECT_EQ(steps.StepsDue(c.stall + 1.0 / 60), 1) << c.stall;
    EXPECT_EQ(steps.StepsDue(c.stall + 2.0 / 60), 1) << c.stall;
  }
}

TEST(FixedSteps, AClockGoingBackOwesNothing) {
  FixedSteps steps;
  steps.StepsDue(10);
  EXPECT_EQ(steps.StepsDue(9), 0);
  EXPECT_EQ(steps.StepsDue(9 + 1.0 / 60), 1);
}

}  // namespace
}  // namespace mv
