// story_fixture.h: the game's scene with layout and pointer hits, for the story and level select screens
#pragma once
#include <memory>
#include <string>

#include "engine/backends/headless/headless_platform.h"
#include "engine/core/dispatcher.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_system.h"
#include "game/platform/platform_verbs.h"
#include "game/platform/sdk_panels.h"
#include "game/platform/video_ad_manager.h"
#include "game/shell/data_table.h"
#include "sdk/ads/ad_sdk.h"
#include "sdk/login/login_sdk.h"
#include "tests/game/shell/shell_fixture.h"

class ScreenTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    sdk::login::LoginSdk::Default().Reset();
    sdk::ads::AdSdk::Default().Reset();
  }
  void TearDown() override {
    RemoveSdkPanels();
    ShellTest::TearDown();
    ui.reset();
    sdk::login::LoginSdk::Default().Reset();
    sdk::ads::AdSdk::Default().Reset();
    // Answers posted for objects that are gone by now find them gone and do nothing.
    mv::DrainMainThreadQueue();
  }

  // One host frame: the stand-ins advance (a video counts game time), then the frame runs.
  void Frame() {
    PlatformBeforeFrame();
    ShellTest::Frame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Runs frames while a video is on screen (5 s of game time), at least one so that an
  // immediate answer (a failed video) arrives too; the last frame delivers the answer.
  void WatchVideo() {
    int frames = 0;
    do Frame();
    while (sdk::ads::AdSdk::Default().Screen().showing && ++frames < 400);
    EXPECT_FALSE(sdk::ads::AdSdk::Default().Screen().showing);
  }

  // Launches on a w × h display with layout and hit testing; null when sign-in failed.
  UIManager* LaunchWithUI(int w = 720, int h = 1280) {
    platform = std::make_unique<mv::HeadlessPlatform>(w, h);
    ui = std::make_unique<mv::UISystem>(scene, *platform);
    ui->SetPresentEveryFrame(false);
    UIManager* m = Launch(w, h);
    // A stored player id signs in without starting the video service; start it as sign-in does.
    if (m) VideoAdManager::Instance()->Init();
    return m;
  }

  // Opens a screen and runs a frame, so it has bound its buttons and laid itself out.
  template <class T>
  T* Open(UIScreenEnum screen) {
    T* s = dynamic_cast<T*>(UIManager::Instance->OpenUI(screen));
    Frames(2);
    return s;
  }

  mv::GameObject* FindIn(mv::GameObject* root, const std::string& path) {
    mv::GameObject* o = root ? root->Find(path) : nullptr;
    EXPECT_NE(o, nullptr) << path;
    return o;
  }

  // The first object called `name` at or below `root`, hidden ones included.
  static mv::GameObject* FindNamed(mv::GameObject* root, const std::string& name) {
    if (!root || root->name == name) return root;
    for (mv::GameObject* child : root->children())
      if (mv::GameObject* o = FindNamed(child, name)) return o;
    return nullptr;
  }

  // The topmost raycast target at the centre of `o`, scrolled into view first.
  mv::GameObject* HitAtCentre(mv::GameObject* o) {
    if (auto* view = o->GetComponentInParent<mv::ScrollView>()) {
      view->ScrollTo(o);
      view->StopMovement();
      Frames(2);
    }
    return mv::RaycastTopmost(scene, mv::RectScreenCenter(o));
  }

  static bool IsUnder(const mv::GameObject* o, const mv::GameObject* ancestor) {
    for (; o; o = o->parent())
      if (o == ancestor) return true;
    return false;
  }

  std::unique_ptr<mv::HeadlessPlatform> platform;
  std::unique_ptr<mv::UISystem> ui;
};
