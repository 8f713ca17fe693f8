// start_up_test.cpp: the game starts in order: the scene's screen manager first, screens only after sign-in
#include "engine/resources/template.h"
#include "engine/core/clone.h"
#include "engine/ui/input.h"
#include "game/platform/account_manager.h"
#include "game/shell/ui_manager.h"
#include "sdk/login/login_sdk.h"
#include "tests/game/platform/platform_fixture.h"

namespace {

using sdk::login::LoginSdk;

TEST_F(PlatformTest, TheScreenManagerIsThereFromTheStartButShowsNothingBeforeSignIn) {
  LoginSdk::Default().UseScript(*sdk::login::ScriptNamed("cancel"));
  mv::Input::displayWidth = 720;
  mv::Input::displayHeight = 1280;
  const mv::GameObject* tpl = mv::LoadTemplate("Scene/Main");
  ASSERT_NE(tpl, nullptr);
  mv::Instantiate(tpl);
  UIManager* screens = UIManager::Instance;
  ASSERT_NE(screens, nullptr);  // set as the scene is built, before any frame
  Frames(10);
  EXPECT_FALSE(screens->ShowsScreens());
  EXPECT_EQ(screens->OpenUI(UIScreenEnum::MainUI), nullptr);
  screens->ShowError("too early");
  EXPECT_EQ(screens->CurrentToast(), nullptr);
  EXPECT_TRUE(screens->UIList.empty());
  // Signed in at the second try: the first screen opens.
  LoginSdk::Default().UseScript(*sdk::login::ScriptNamed("interactive"));
  AccountManager::Instance()->RetrySignIn();
  Frames(10);
  EXPECT_TRUE(screens->ShowsScreens());
  EXPECT_EQ(screens->CurrentUI, UIScreenEnum::StartUI);
  EXPECT_EQ(screens->UIList.size(), 1u);
}

}  // namespace
