// platform_fixture.h: a bare canvas scene with fresh stand-in SDKs, stepped as the host steps them
#pragma once
#include <gtest/gtest.h>

#include "engine/app/host.h"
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

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mv::Time::Reset();
    mv::InstallPrefs(mv::MakeMemorySettings());
    sdk::login::LoginSdk::Default().Reset();
    sdk::ads::AdSdk::Default().Reset();
    canvas = mv::CreateCanvasRoot(scene);
  }
  void TearDown() override {
    RemoveSdkPanels();
    scene.Clear();
    mv::ResetCoroutines();
    sdk::login::LoginSdk::Default().Reset();
    sdk::ads::AdSdk::Default().Reset();
    // Work posted for objects that are gone by now finds them gone and does nothing.
    mv::DrainMainThreadQueue();
    mv::ClearTemplateCache();
  }

  // One host frame: the stand-ins advance, then the frame runs.
  void Frame() {
    PlatformBeforeFrame();
    scene.RunFrame(1.0 / 60);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  // The rewarded video service as sign-in leaves it: initialised, its first video requested.
  VideoAdManager* StartAds() {
    AccountManager::Instance()->userId = "test-open-id";
    VideoAdManager* ads = VideoAdManager::Instance();
    ads->Init();
    Frames(2);
    return ads;
  }

  mv::Scene scene;
  mv::GameObject* canvas = nullptr;
};
