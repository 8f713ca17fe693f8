// ui_test_util.h: a scene with a canvas, a recording platform and pointer helpers for UI tests
#pragma once
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_system.h"

namespace mv::testing_ui {

// A platform of a fixed size that draws nothing; text keys are queued by the test.
class FakePlatform : public Platform {
 public:
  int width = 720, height = 1280;
  int backspaces = 0;
  bool enter = false, tab = false;
  bool textInputOn = false;
  void PollInput(PlatformInput& in) override {
    in.displayWidth = width;
    in.displayHeight = height;
    in.backspaces = backspaces;
    in.enter = enter;
    in.tab = tab;
    backspaces = 0;
    enter = tab = false;
  }
  void Present(const DrawList&) override {}
  bool SaveScreenshot(const std::string&) override { return false; }
  void StartTextInput() override { textInputOn = true; }
  void StopTextInput() override { textInputOn = false; }
  void PlaySound(const std::string&) override {}
  double Seconds() const override { return 0; }
};

inline void ResetInput(int w, int h) {
  Input::pointerWentDown = Input::pointerHeld = Input::pointerReleased = false;
  Input::pointerPosition = {};
  Input::textInput.clear();
  Input::backspaces = 0;
  Input::enter = false;
  Input::tab = false;
  Input::textInputWanted = false;
  Input::pressLock = 0;
  Input::displayWidth = w;
  Input::displayHeight = h;
}

// Puts the input statics back to the phone defaults when a test ends, for the tests after it.
struct InputRestore {
  ~InputRestore() { ResetInput(720, 1280); }
};

class UiTest : public ::testing::Test {
 protected:
  explicit UiTest(int w = 720, int h = 1280) {
    Time::Reset();
    ResetInput(w, h);
    platform.width = w;
    platform.height = h;
    canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    ui.SetScriptedPointer(true);
  }

  // A centre-anchored rect at `pos` (canvas units from the parent's centre) with an image.
  GameObject* Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, bool image = true) {
    GameObject* o = scene.CreateObject(name, parent ? parent : canvas);
    o->SetAnchoredPosition(pos);
    o->SetSizeDelta(size);
    if (image) o->AddComponent<Image>();
    return o;
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) scene.RunFrame(1.0 / 60);
  }
  void Pointer(bool down, Vec2 px) {
    ui.SetPointer(down, px);
    Frame();
  }
  void Tap(Vec2 px) {
    Pointer(true, px);
    Pointer(false, px);
  }
  // Press at `from`, move to `to` in `steps` frames, release there.
  void DragPath(Vec2 from, Vec2 to, int steps) {
    Pointer(true, from);
    for (int i = 1; i <= steps; ++i) Pointer(true, from + (to - from) * (static_cast<float>(i) / steps));
    Pointer(false, to);
  }
  static Vec2 Center(const GameObject* o) { return RectScreenCenter(o); }

  InputRestore restore;
  Scene scene;
  FakePlatform platform;
  UISystem ui{scene, platform};
  GameObject* canvas = nullptr;
};

}  // namespace mv::testing_ui
