// frame_pacer_test.cpp: the frame cap's waits on a clock of our own
#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

// Presents that return after `work` seconds, with the pacer's waits slept exactly: the
// frame rate the window would show.
double FramesPerSecond(double hz, double work) {
  FramePacer pacer(hz);
  double now = 0;
  const int frames = 600;
  for (int i = 0; i < frames; ++i) {
    now += work;
    now += pacer.WaitAfterPresent(now);
  }
  return frames / now;
}

TEST(FramePacer, CapsAtTheDisplaysRateWhatVsyncDoesNotHold) {
  struct { double hz, work, fps; } cases[] = {
      {60, 0.0107, 60},       // the measured 93 frames a second on a static screen
      {60, 0.0001, 60},       // a present that returns at once
      {0, 0.001, 60},         // the display gives no rate: 60 Hz
      {144, 0.001, 144},
      {60, 0.025, 40},        // slower than the cap: never held back
  };
  for (auto c : cases) EXPECT_NEAR(FramesPerSecond(c.hz, c.work), c.fps, 0.5) << c.hz << " Hz, " << c.work << " s";
}

TEST(FramePacer, FramesAlreadyAPeriodApartWaitNothing) {
  // Vsync honoured at a rate a little faster or slower than reported: no wait adds up.
  for (double real : {1 / 59.94, 1 / 60.0, 1 / 60.5}) {
    FramePacer pacer(60);
    double now = 0, waited = 0;
    for (int i = 0; i < 600; ++i) {
      now += real;
      double w = pacer.WaitAfterPresent(now);
      waited += w;
      now += w;
    }
    EXPECT_LT(waited, 600 * (1 / 60.0 - 1 / 60.5) + 1e-6) << real;
  }
}

}  // namespace
}  // namespace mv
