// fake_platform.h: a platform of a fixed size that draws nothing, its text keys queued by the test
#pragma once
#include <string>

#include "engine/platform/platform.h"

namespace mv::testing_ui {

class FakePlatform : public Platform {
 public:
  int width = 720, height = 1280;
  int backspaces = 0;
  bool enter = false, tab = false;
  bool textInputOn = false;
  void PollInput(PlatformInput& in) override;
  void Present(const DrawList&) override {}
  bool SaveScreenshot(const std::string&) override { return false; }
  void StartTextInput() override { textInputOn = true; }
  void StopTextInput() override { textInputOn = false; }
  void PlaySound(const std::string&) override {}
  double Seconds() const override { return 0; }
};

}  // namespace mv::testing_ui
