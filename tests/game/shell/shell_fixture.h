// shell_fixture.h: a fresh game scene per test, launched on a display of a chosen size
#pragma once
#include <gtest/gtest.h>

#include "engine/core/clone.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/resources/template.h"
#include "engine/settings/settings.h"
#include "engine/time/coroutine.h"
#include "engine/ui/input.h"
#include "game/shell/ui_manager.h"

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mv::Time::Reset();
    mv::Random::Seed(1);
    mv::InstallPrefs(mv::MakeMemorySettings());
    // A stored player id signs in at once, without the login SDK.
    mv::Prefs().SetString("PlayerKELVAN", "shell-test");
    mv::Input::pointerWentDown = false;
  }
  void TearDown() override {
    scene.Clear();
    mv::ResetCoroutines();
    mv::ClearTemplateCache();
    mv::Input::pointerWentDown = false;
    mv::Input::pressLock = 0;  // left by the last screen opened
  }

  // Builds the game's scene on a display of w × h pixels and runs its first frame.
  UIManager* Launch(int w = 720, int h = 1280) {
    mv::Input::displayWidth = w;
    mv::Input::displayHeight = h;
    const mv::GameObject* tpl = mv::LoadTemplate("Scene/Main");
    EXPECT_NE(tpl, nullptr);
    if (!tpl) return nullptr;
    root = mv::Instantiate(tpl);
    root->name = tpl->name;  // as the game names its scene's root: "Canvas", which drags look for
    Frame();
    return UIManager::Instance;
  }
  void Frame() { scene.RunFrame(1.0 / 60); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  mv::Scene scene;
  mv::GameObject* root = nullptr;
};
