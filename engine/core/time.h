// time.h: the game clock (scaled game time, frame time, time scale, fixed step)
#pragma once

namespace mv {

struct Time {
  static double time;            // scaled game time since the scene started
  static float deltaTime;        // scaled time of this frame
  static float unscaledDeltaTime;
  static double unscaledTime;
  static float timeScale;
  static constexpr float fixedDeltaTime = 0.02f;
  static double fixedTime;       // game time up to which fixed steps have run
  static long frameCount;
  // Set while the application is in the background (minimised, not focused): frames still
  // run, but no time passes, so nothing counts down while the player is away.
  static bool appPaused;

  // Advances the clock at the start of a frame by `frameSeconds` of real time.
  static void BeginFrame(double frameSeconds);
  static void Reset();
};

}  // namespace mv
