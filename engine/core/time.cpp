// time.cpp: the game clock
#include "engine/core/time.h"

#include <cmath>

namespace mv {

double Time::time = 0;
float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
double Time::unscaledTime = 0;
float Time::timeScale = 1;
double Time::fixedTime = 0;
long Time::frameCount = 0;
bool Time::appPaused = false;

namespace {
// Sums of 1/60 steps land a hair off whole microseconds; snapping them back keeps
// "30 whole seconds" exactly 1800 frames however long the run.
double Snap(double t) {
  double micro = std::round(t * 1e6) / 1e6;
  return std::fabs(micro - t) < 1e-9 ? micro : t;
}
}  // namespace

void Time::BeginFrame(double frameSeconds) {
  if (appPaused) frameSeconds = 0;
  unscaledDeltaTime = static_cast<float>(frameSeconds);
  unscaledTime = Snap(unscaledTime + frameSeconds);
  double scaled = frameSeconds * timeScale;
  deltaTime = static_cast<float>(scaled);
  time = Snap(time + scaled);
  ++frameCount;
}

void Time::Reset() {
  time = unscaledTime = fixedTime = 0;
  deltaTime = unscaledDeltaTime = 0;
  timeScale = 1;
  frameCount = 0;
  appPaused = false;
}

}  // namespace mv
