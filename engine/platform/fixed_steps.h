// fixed_steps.h: how many fixed 60 Hz steps of game logic a display frame runs
#pragma once
#include <algorithm>

namespace mv {

// Game rules counted in frames (a flight's fall per frame, a hold of 101 frames, a rub's steps)
// play at the same speed only if every frame is the same length of time. So logic runs in steps
// of a fixed length, as many as the display's clock has moved on: none on some frames of a
// 144 Hz display, two on each frame of a 30 Hz one. After a stall (a slow frame, a debugger, a
// laptop lid) at most kMaxSteps run at once and the rest of the lost time is dropped, so the game
// never spends its next frames catching up on time nobody saw.
class FixedSteps {
 public:
  static constexpr double kStep = 1.0 / 60;
  // Six steps are a tenth of a second: the longest stretch of game time one drawn frame shows.
  static constexpr int kMaxSteps = 6;

  // Called once a display frame with a monotonic clock in seconds. The first call runs one
  // step, so the first frame shows the game started.
  int StepsDue(double now) {
    if (!started_) {
      started_ = true;
      last_ = now;
      return 1;
    }
    owed_ += std::max(0.0, now - last_);
    last_ = now;
    int steps = 0;
    // A step owed to within a microsecond counts: display periods are not whole microseconds,
    // and sums of them would otherwise leave a step for the next frame every so often.
    while (owed_ >= kStep - kSlack && steps < kMaxSteps) {
      owed_ = std::max(0.0, owed_ - kStep);
      ++steps;
    }
    if (steps == kMaxSteps) owed_ = 0;
    return steps;
  }

 private:
  static constexpr double kSlack = 1e-6;
  double last_ = 0;
  double owed_ = 0;
  bool started_ = false;
};

}  // namespace mv
