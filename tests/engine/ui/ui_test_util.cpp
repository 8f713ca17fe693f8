// ui_test_util.cpp: the UI fixture's scene, input resets, boxes and pointer steps
#include "tests/engine/ui/ui_test_util.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/fake_platform.h"

namespace mv::testing_ui {

// Builds the scene, canvas, platform and UI system that UI tests share, and turns scripted pointer
// states into frames. Each pointer helper ends in Pointer, which sets the state and then runs one
// frame of a sixtieth of a second. Input lives in statics that outlast a test, so they are reset
// both when the fixture starts and when it ends.
void FakePlatform::PollInput(PlatformInput& in) {
  in.displayWidth = width;
  in.displayHeight = height;
  in.backspaces = backspaces;
  in.enter = enter;
  in.tab = tab;
  // Key presses are handed over once: without this a single backspace would repeat at every poll.
  backspaces = 0;
  enter = tab = false;
}

void ResetInput(int w, int h) {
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

InputRestore::~InputRestore() { ResetInput(720, 1280); }

// The owning pointers are declared before the references, so they are filled by the time these
// bind to them.
UiTest::UiTest(int w, int h)
    : ownScene_(std::make_unique<Scene>()),
      ownPlatform_(std::make_unique<FakePlatform>()),
      ownUi_(std::make_unique<UISystem>(*ownScene_, *ownPlatform_)),
      scene(*ownScene_),
      platform(*ownPlatform_),
      ui(*ownUi_) {
  Time::Reset();
  ResetInput(w, h);
  platform.width = w;
  platform.height = h;
  canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  ui.SetScriptedPointer(true);
}

// Defined here because the header only forward-declares the owned types, and unique_ptr needs them
// complete to delete them.
UiTest::~UiTest() = default;

GameObject* UiTest::Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, bool image) {
  GameObject* o = scene.CreateObject(name, parent ? parent : canvas);
  o->SetAnchoredPosition(pos);
  o->SetSizeDelta(size);
  if (image) o->AddComponent<Image>();
  return o;
}

void UiTest::Frame(int n) {
  for (int i = 0; i < n; ++i) scene.RunFrame(1.0 / 60);
}

void UiTest::Pointer(bool down, Vec2 px) {
  ui.SetPointer(down, px);
  Frame();
}

void UiTest::Tap(Vec2 px) {
  Pointer(true, px);
  Pointer(false, px);
}

void UiTest::DragPath(Vec2 from, Vec2 to, int steps) {
  Pointer(true, from);
  // The last step lands exactly on `to`, so the release adds no movement. A drag takes steps + 2
  // frames.
  for (int i = 1; i <= steps; ++i) Pointer(true, from + (to - from) * (static_cast<float>(i) / steps));
  Pointer(false, to);
}

Vec2 UiTest::Center(const GameObject* o) { return RectScreenCenter(o); }

}  // namespace mv::testing_ui
