// platform_fixture.cpp: the platform fixture's stand-in SDKs, frames and video service
#include "tests/game/platform/platform_fixture.h"

#include "engine/core/dispatcher.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/resources/template.h"
#include "engine/settings/settings.h"
#include "engine/time/coroutine.h"
#include "game/platform/account_manager.h"
#include "game/platform/platform_verbs.h"
#include "game/platform/sdk_panels.h"
#include "game/platform/video_ad_manager.h"
#include "sdk/ads/ad_sdk.h"
#include "sdk/login/login_sdk.h"

// Gives each test its own scene and canvas, settings held in memory and login and ad SDKs reset to
// their initial state. The scene reference is bound to the owned scene, which the class declares
// first so that it exists by then. Time moves only when a test steps frames of 1/60 second.
PlatformTest::PlatformTest() : ownScene_(std::make_unique<mv::Scene>()), scene(*ownScene_) {}

PlatformTest::~PlatformTest() = default;

void PlatformTest::SetUp() {
  mv::Time::Reset();
  mv::InstallPrefs(mv::MakeMemorySettings());
  sdk::login::LoginSdk::Default().Reset();
  sdk::ads::AdSdk::Default().Reset();
  canvas = mv::CreateCanvasRoot(scene);
}

void PlatformTest::TearDown() {
  RemoveSdkPanels();
  // Objects go before the queue is drained below, so leftover work cannot act on them.
  scene.Clear();
  mv::ResetCoroutines();
  sdk::login::LoginSdk::Default().Reset();
  sdk::ads::AdSdk::Default().Reset();
  // Work posted for objects that are gone by now finds them gone and does nothing.
  mv::DrainMainThreadQueue();
  mv::ClearTemplateCache();
}

void PlatformTest::Frame() {
  PlatformBeforeFrame();
  scene.RunFrame(1.0 / 60);
}

void PlatformTest::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

// Adding 0.5 rounds to the nearest frame: 0.33 seconds is 19.8 frames and runs 20.
void PlatformTest::Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

VideoAdManager* PlatformTest::StartAds() {
  // Stands in for a finished sign-in, so the id is set before Init.
  AccountManager::Instance()->userId = "test-open-id";
  VideoAdManager* ads = VideoAdManager::Instance();
  ads->Init();
  Frames(2);
  return ads;
}
