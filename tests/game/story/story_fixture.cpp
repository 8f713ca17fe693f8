// story_fixture.cpp: the screen fixture's stand-in SDKs, frames, launch and lookups
#include "tests/game/story/story_fixture.h"

#include "engine/backends/headless/headless_platform.h"
#include "engine/core/dispatcher.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_system.h"
#include "game/platform/platform_verbs.h"
#include "game/platform/sdk_panels.h"
#include "game/platform/video_ad_manager.h"
#include "game/shell/ui_manager.h"
#include "sdk/ads/ad_sdk.h"
#include "sdk/login/login_sdk.h"

ScreenTest::ScreenTest() = default;

ScreenTest::~ScreenTest() = default;

void ScreenTest::SetUp() {
  ShellTest::SetUp();
  sdk::login::LoginSdk::Default().Reset();
  sdk::ads::AdSdk::Default().Reset();
}

// The shell is torn down while the UI system still exists, and the main thread queue is drained
// last, once the objects its answers refer to are gone.
void ScreenTest::TearDown() {
  RemoveSdkPanels();
  ShellTest::TearDown();
  ui.reset();
  sdk::login::LoginSdk::Default().Reset();
  sdk::ads::AdSdk::Default().Reset();
  // Answers posted for objects that are gone by now find them gone and do nothing.
  mv::DrainMainThreadQueue();
}

void ScreenTest::Frame() {
  PlatformBeforeFrame();
  ShellTest::Frame();
}

void ScreenTest::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

void ScreenTest::WatchVideo() {
  // The cap ends the loop after 400 frames, so a video that never closes fails the expectation
  // below instead of hanging the test.
  int frames = 0;
  do Frame();
  while (sdk::ads::AdSdk::Default().Screen().showing && ++frames < 400);
  EXPECT_FALSE(sdk::ads::AdSdk::Default().Screen().showing);
}

UIManager* ScreenTest::LaunchWithUI(int w, int h) {
  platform = std::make_unique<mv::HeadlessPlatform>(w, h);
  // The UI system is built on a reference to the platform, so the platform must be created first.
  ui = std::make_unique<mv::UISystem>(scene, *platform);
  ui->SetPresentEveryFrame(false);
  UIManager* m = Launch(w, h);
  // A stored player id signs in without starting the video service; start it as sign-in does.
  if (m) VideoAdManager::Instance()->Init();
  return m;
}

UIBase* ScreenTest::OpenScreen(UIScreenEnum screen) {
  UIBase* s = UIManager::Instance->OpenUI(screen);
  Frames(2);
  return s;
}

mv::GameObject* ScreenTest::FindIn(mv::GameObject* root, const std::string& path) {
  mv::GameObject* o = root ? root->Find(path) : nullptr;
  EXPECT_NE(o, nullptr) << path;
  return o;
}

// Searches depth first, a parent before its children, so with duplicate names the first branch
// wins; a null root gives null.
mv::GameObject* ScreenTest::FindNamed(mv::GameObject* root, const std::string& name) {
  if (!root || root->name == name) return root;
  for (mv::GameObject* child : root->children())
    if (mv::GameObject* o = FindNamed(child, name)) return o;
  return nullptr;
}

mv::GameObject* ScreenTest::HitAtCentre(mv::GameObject* o) {
  if (auto* view = o->GetComponentInParent<mv::ScrollView>()) {
    view->ScrollTo(o);
    view->StopMovement();
    Frames(2);
  }
  return mv::RaycastTopmost(scene, mv::RectScreenCenter(o));
}

// An object counts as being under itself; a null object gives false.
bool ScreenTest::IsUnder(const mv::GameObject* o, const mv::GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}
