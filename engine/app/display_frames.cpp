// display_frames.cpp: one frame of the display: the game's fixed steps it is owed, then one draw
#include "engine/app/display_frames.h"

#include "engine/app/host.h"
#include "engine/platform/platform.h"
#include "engine/ui/ui_system.h"

namespace mv {

DisplayFrames::DisplayFrames(Scene& scene, UISystem& ui, Platform& platform, std::function<void()> beforeStep)
    : scene_(scene), ui_(ui), platform_(platform), beforeStep_(std::move(beforeStep)) {
  // The steps only build the scene; the draw comes once, after the last of them.
  ui_.SetPresentEveryFrame(false);
}

int DisplayFrames::Run(double now) {
  int steps = steps_.StepsDue(now);
  for (int i = 0; i < steps; ++i) {
    if (beforeStep_) beforeStep_();
    RunSavedFrame(scene_, FixedSteps::kStep);
  }
  // A display frame without a step changed nothing: the list it would build is the one shown.
  // It is still handed over, as presenting is where a window waits for the display.
  if (steps > 0) ui_.PresentNow();
  else platform_.Present(ui_.LastDrawList());
  return steps;
}

}  // namespace mv
