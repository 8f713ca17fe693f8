// display_frames_test.cpp: the window's loop on a fake clock: 60 steps a second at any display rate
#include "engine/app/display_frames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/app/host.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/core/scene.h"
#include "engine/settings/settings.h"
#include "engine/core/time.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_system.h"

namespace mv {
namespace {

// Counts the game's logic frames and the presses and releases they see.
class StepCounter : public Component {
 public:
  int updates = 0, presses = 0, releases = 0;
  void Update() override {
    ++updates;
    presses += Input::pointerWentDown;
    releases += Input::pointerReleased;
  }
};

// A display whose clock moves only as frames are shown: one period each, plus `stall` seconds
// after the frames in `slow`. It asks the loop to quit once `frames` have been shown, and can
// queue a tap (press and release) to arrive just after a chosen frame.
class PacedDisplay : public HeadlessPlatform {
 public:
  PacedDisplay(double hz, int frames) : HeadlessPlatform(72, 128), period_(1 / hz), frames_(frames) {}
  double Seconds() const override { return now_; }
  void Present(const DrawList& list) override {
    HeadlessPlatform::Present(list);
    ++shown;
    now_ += period_ + (slow.count(shown) ? stall : 0);
    if (shown == tapAfter) {
      QueuePointer(true, {10, 10});
      QueuePointer(false, {10, 10});
    }
  }
  void PollInput(PlatformInput& input) override {
    HeadlessPlatform::PollInput(input);
    input.quit = shown >= frames_;
  }
  std::set<int> slow;
  double stall = 0;
  int tapAfter = -1;
  int shown = 0;

 private:
  double now_ = 100, period_;
  int frames_;
};

class DisplayFramesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    scene.Clear();
    InstallPrefs(nullptr);
  }
  // The window's loop from a fresh start until the display quits it.
  void Run(PacedDisplay& display) {
    scene.Clear();
    Time::Reset();
    InstallPrefs(MakeMemorySettings());
    counter = scene.CreateObject("Counter")->AddComponent<StepCounter>();
    UISystem ui(scene, display);
    GameHooks hooks;
    EXPECT_EQ(RunFrameLoop(hooks, scene, ui, display), 0);
  }
  Scene scene;
  StepCounter* counter = nullptr;
};

TEST_F(DisplayFramesTest, GameTimeKeepsToTheClockAtEveryRateAndThroughSlowFrames) {
  struct { double hz; double stall; } cases[] = {
      {30, 0}, {60, 0}, {90, 0}, {120, 0}, {144, 0},
      {60, 0.04},  // frames slower than a step now and then: made up with more steps
      {144, 0.03},
  };
  for (auto c : cases) {
    PacedDisplay display(c.hz, static_cast<int>(c.hz * 3));
    for (int f = 5; f < c.hz * 3; f += 20) display.slow.insert(f);
    display.stall = c.stall;
    Run(display);
    double clock = display.Seconds() - 100;
    // The loop stops at the first step after the last frame; by then at most a step is owed.
    EXPECT_NEAR(Time::time, clock, FixedSteps::kStep + 1e-9) << c.hz << " Hz, stalls of " << c.stall;
    EXPECT_EQ(counter->updates, std::lround(Time::time * 60)) << c.hz << " Hz: one logic frame a step";
    EXPECT_FLOAT_EQ(Time::deltaTime, static_cast<float>(FixedSteps::kStep)) << c.hz << " Hz";
  }
}

TEST_F(DisplayFramesTest, AStallIsNotCaughtUpBeyondSixSteps) {
  PacedDisplay display(60, 120);
  display.slow = {30};
  display.stall = 2;  // two seconds lost: a tenth is played, the rest dropped
  Run(display);
  double clock = display.Seconds() - 100;
  EXPECT_NEAR(Time::time, clock - 2 + (FixedSteps::kMaxSteps - 1) * FixedSteps::kStep, FixedSteps::kStep + 1e-9);
}

// A tap that arrives before a display frame running no step (144 Hz), one step (60 Hz) or two
// (30 Hz) reaches the game once, as a press and then a release.
TEST_F(DisplayFramesTest, ATapIsSeenOnceHoweverManyStepsItsFrameRuns) {
  for (double hz : {30.0, 60.0, 144.0}) {
    for (int after = 10; after < 14; ++after) {
      PacedDisplay display(hz, 40);
      display.tapAfter = after;
      Run(display);
      EXPECT_EQ(counter->presses, 1) << hz << " Hz, after frame " << after;
      EXPECT_EQ(counter->releases, 1) << hz << " Hz, after frame " << after;
    }
  }
}

}  // namespace
}  // namespace mv
