// display_frames.h: one frame of the display: the game's fixed steps it is owed, then one draw
#pragma once
#include <functional>

#include "engine/platform/fixed_steps.h"

namespace mv {

class Scene;
class UISystem;
class Platform;

// The window's loop and the page's animation frames both run the game through this: logic in
// fixed 60 Hz steps whatever the display's rate, and one draw a display frame after them.
// Each step is a whole frame of the scene (input, logic, layout) with its settings writes
// committed, so what a draw shows is durable. Input is read once a step: events that arrive
// while a display frame runs no step wait for the next one, and a second step in one display
// frame reads only what came after the first, so nothing is lost or seen twice.
class DisplayFrames {
 public:
  DisplayFrames(Scene& scene, UISystem& ui, Platform& platform, std::function<void()> beforeStep = {});
  // Runs the steps due at `now` (a monotonic clock in seconds) and presents once; how many ran.
  int Run(double now);

 private:
  Scene& scene_;
  UISystem& ui_;
  Platform& platform_;
  std::function<void()> beforeStep_;
  FixedSteps steps_;
};

}  // namespace mv
