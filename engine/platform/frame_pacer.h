// frame_pacer.h: holds frames to the display's rate when presenting does not wait for vsync
#pragma once
#include <algorithm>

namespace mv {

// Some drivers (software renderers, Xvfb, vsync turned off by the user) return from present at
// once; without a cap a static screen burns a whole core. The wait counts from the end of the
// previous frame's wait, not from a fixed deadline: when vsync is honoured the frames already
// come a period apart and the wait is about zero, however the display's real rate drifts from
// the one reported, so the pacer never makes a frame miss its vblank.
class FramePacer {
 public:
  static constexpr double kDefaultHz = 60;
  explicit FramePacer(double hz = kDefaultHz) { SetRate(hz); }
  // A rate of 0 or less (unknown) means the default.
  void SetRate(double hz) { period_ = 1.0 / (hz > 0 ? hz : kDefaultHz); }
  // Where something else already holds frames to the display (a browser's animation frames,
  // where a wait on the page's only thread would be a busy one), no frame waits.
  void Off() { period_ = 0; }
  double Period() const { return period_; }
  // Called once a frame, right after presenting, with a monotonic clock in seconds: how long
  // to sleep before the next frame starts.
  double WaitAfterPresent(double now) {
    double wait = started_ ? std::clamp(period_ - (now - last_), 0.0, period_) : 0.0;
    started_ = true;
    last_ = now + wait;
    return wait;
  }

 private:
  double period_ = 1.0 / kDefaultHz;
  double last_ = 0;
  bool started_ = false;
};

}  // namespace mv
