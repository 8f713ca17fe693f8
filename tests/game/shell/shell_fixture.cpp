// shell_fixture.cpp: the shell fixture's scene, launch and frames
#include "tests/game/shell/shell_fixture.h"

#include "engine/core/clone.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/resources/template.h"
#include "engine/settings/settings.h"
#include "engine/time/coroutine.h"
#include "engine/ui/input.h"
#include "game/shell/ui_manager.h"

ShellTest::ShellTest() : ownScene_(std::make_unique<mv::Scene>()), scene(*ownScene_) {}

ShellTest::~ShellTest() = default;

void ShellTest::SetUp() {
  mv::Time::Reset();
  mv::Random::Seed(1);
  mv::InstallPrefs(mv::MakeMemorySettings());
  // A stored player id signs in at once, without the login SDK.
  mv::Prefs().SetString("PlayerKELVAN", "shell-test");
  mv::Input::pointerWentDown = false;
}

void ShellTest::TearDown() {
  scene.Clear();
  mv::ResetCoroutines();
  mv::ClearTemplateCache();
  mv::Input::pointerWentDown = false;
  mv::Input::pressLock = 0;  // left by the last screen opened
}

UIManager* ShellTest::Launch(int w, int h) {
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

void ShellTest::Frame() { scene.RunFrame(1.0 / 60); }

void ShellTest::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}
