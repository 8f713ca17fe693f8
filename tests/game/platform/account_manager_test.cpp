// account_manager_test.cpp: every start-up outcome of the sign-in, the retry offered, the desktop panel
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/platform/account_manager.h"
#include "game/platform/sdk_panels.h"
#include "sdk/ads/ad_sdk.h"
#include "sdk/login/login_sdk.h"
#include "tests/game/platform/platform_fixture.h"

using sdk::login::LoginSdk;

namespace {

// Drives the account manager through its sign-in and checks what start-up gets to hear of it. Init
// takes a callback, the scripted login SDK answers while frames are stepped, and the tests then
// read the callback count, the user id and the SDKs' call counters. Start holds what the callback
// saw at the moment it ran, which can differ from the final state. The last tests replace the
// script with an account folder and work the sign-in panel on the canvas.
struct Start {
  int calls = 0;
  std::string userIdAtCall = "<never>";
};

}  // namespace

// The two ids differ where the callback comes before the profile: AlreadySignedIn reports with an
// empty id and ends with scripted-open-id. With callbacks at 0, userIdAtCall is not compared.
struct LoginCase {
  const char* name;
  const char* script;     // the login stand-in's answer; null: a stored "PlayerKELVAN"
  int callbacks;          // callBack(true) calls
  const char* userIdAtCall;
  const char* userId;     // afterwards
  int adInits;            // the rewarded video service started
  int fetches;            // profile fetches asked for
  const char* logged;     // a line the sequence writes
};

class LoginOutcomeTest : public PlatformTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginOutcomeTest, StartUpReportsAsTheTableSays) {
  const LoginCase& c = GetParam();
  // A case has either a script or a stored id, so the stored one shows start-up working with no
  // answer from the SDK.
  if (c.script) LoginSdk::Default().UseScript(*sdk::login::ScriptNamed(c.script));
  else mv::Prefs().SetString("PlayerKELVAN", "stored-player");
  mv::LogCapture log;
  Start start;
  AccountManager* account = AccountManager::Instance();
  // Only success is reported. A cancelled or failed sign-in shows as no call at all, so a call
  // with false fails the test.
  account->Init([&start, account](bool ok) {
    EXPECT_TRUE(ok);
    ++start.calls;
    start.userIdAtCall = account->userId;
  });
  // No frame has run yet, so a count of 1 here can only come from inside Init.
  if (!c.script) {
    // At once, without the SDK.
    EXPECT_EQ(start.calls, 1);
    EXPECT_EQ(LoginSdk::Default().Calls().Total(), 0);
  }
  Frames(10);
  EXPECT_EQ(start.calls, c.callbacks);
  if (c.callbacks) {
    EXPECT_EQ(start.userIdAtCall, c.userIdAtCall);
  }
  EXPECT_EQ(account->userId, c.userId);
  EXPECT_EQ(sdk::ads::AdSdk::Default().Calls().init, c.adInits);
  EXPECT_EQ(LoginSdk::Default().Calls().fetchProfile, c.fetches);
  EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
  // Holds for the cancelled and failed rows too: no outcome may leave the manager waiting.
  EXPECT_FALSE(account->IsSigningIn());
}

// On the scripted rows the video service starts just where a user id ends up set:
// SignedInFetchFails calls back once, yet has no id and starts none. The stored row has an id but
// leaves the service alone.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, LoginOutcomeTest,
    ::testing::Values(
        LoginCase{"Stored", nullptr, 1, "stored-player", "stored-player", 0, 0, "a stored player id is present"},
        // Reported after the token check, before the profile is fetched.
        LoginCase{"AlreadySignedIn", "signed-in", 1, "", "scripted-open-id", 1, 1, "已登录"},
        LoginCase{"Interactive", "interactive", 1, "scripted-open-id", "scripted-open-id", 1, 2, "当前未登录"},
        // The profile is still fetched after a cancel; it fails, and nobody hears of it.
        LoginCase{"Cancelled", "cancel", 0, "", "", 0, 1, "登录取消"},
        LoginCase{"Failed", "fail", 0, "", "", 0, 1, "encounter exception:80003 message:sign-in failed"},
        LoginCase{"FetchFails", "fetch-fail", 0, "", "", 0, 1, "the profile could not be fetched"},
        LoginCase{"SignedInFetchFails", "signed-in-fetch-fail", 1, "", "", 0, 1, "已登录"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both calls come before any frame, so the second finds the sign-in still pending. One answer then
// serves the later callback alone.
TEST_F(PlatformTest, ASecondInitWhileTheFirstIsPendingReplacesItsCallback) {
  LoginSdk::Default().UseScript(*sdk::login::ScriptNamed("interactive"));
  int first = 0, second = 0;
  AccountManager::Instance()->Init([&first](bool) { ++first; });
  AccountManager::Instance()->Init([&second](bool) { ++second; });
  Frames(10);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(PlatformTest, ASignInThatNeverCompletesIsOfferedAgainOnce) {
  LoginSdk::Default().UseScript(*sdk::login::ScriptNamed("cancel"));
  int offered = 0, started = 0;
  AccountManager::OnSignInIncomplete = [&offered] { ++offered; };
  AccountManager* account = AccountManager::Instance();
  account->Init([&started](bool) { ++started; });
  Frames(10);
  EXPECT_EQ(offered, 1);
  EXPECT_TRUE(account->SignInEnded());
  // The player tries again and this time signs in.
  LoginSdk::Default().UseScript(*sdk::login::ScriptNamed("interactive"));
  // The retry takes no callback of its own; the one given to Init is kept through the cancel and
  // runs now.
  account->RetrySignIn();
  Frames(10);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(offered, 1);
  EXPECT_EQ(account->userId, "scripted-open-id");
  account->RetrySignIn();  // nothing left to retry
  Frames(10);
  // One sign-in was cancelled and one succeeded; the retry after success adds no third.
  EXPECT_EQ(LoginSdk::Default().Calls().signIn, 2);
  // The hook is static and refers to a local counter, so it must be cleared before the test
  // returns, or a later unfinished sign-in would write to a dead variable.
  AccountManager::OnSignInIncomplete = nullptr;
}

TEST_F(PlatformTest, TheDesktopPanelSignsInOrOffersARetryAfterACancel) {
  const auto folder = std::filesystem::temp_directory_path() / "marivelle-platform-account";
  // An account left by an earlier run could sign the player in without the panel, so the folder
  // starts out absent.
  std::filesystem::remove_all(folder);
  LoginSdk::Default().UseAccountFolder(folder);
  InstallSdkPanels();
  int started = 0;
  AccountManager* account = AccountManager::Instance();
  account->Init([&started](bool) { ++started; });
  Frames(3);
  auto* panel = canvas->GetComponentInChildren<LoginPanel>();
  ASSERT_NE(panel, nullptr);
  panel->cancelBtn->Click();
  Frames(5);
  // Cancelled: the same panel now says why nothing starts and offers a retry.
  panel = canvas->GetComponentInChildren<LoginPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->tipText->text, "登录未完成，登录后才能开始游戏");
  EXPECT_TRUE(panel->retryBtn->gameObject()->activeSelf());
  EXPECT_FALSE(panel->confirmBtn->gameObject()->activeSelf());
  EXPECT_EQ(started, 0);
  panel->retryBtn->Click();
  Frames(3);
  // The panel is looked up again after each step, since a pointer from before the frames may no
  // longer be the one on the canvas.
  panel = canvas->GetComponentInChildren<LoginPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->confirmBtn->gameObject()->activeSelf());
  panel->confirmBtn->Click();
  Frames(5);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(canvas->GetComponentInChildren<LoginPanel>(), nullptr);
  // Confirming is what writes the account file; the back-key test checks that a cancel leaves
  // none.
  EXPECT_TRUE(std::filesystem::exists(folder / LoginSdk::kAccountFileName));
  EXPECT_FALSE(account->userId.empty());
  std::filesystem::remove_all(folder);
}

TEST_F(PlatformTest, TheBackKeyCancelsTheDesktopSignInPanelAsItsCancelButtonDoes) {
  const auto folder = std::filesystem::temp_directory_path() / "marivelle-platform-back-key";
  std::filesystem::remove_all(folder);
  LoginSdk::Default().UseAccountFolder(folder);
  InstallSdkPanels();
  int started = 0;
  AccountManager::Instance()->Init([&started](bool) { ++started; });
  Frames(3);
  ASSERT_NE(canvas->GetComponentInChildren<LoginPanel>(), nullptr);
  // True means that something took the key, here the open panel.
  EXPECT_TRUE(mv::PressBackKey(scene));
  Frames(5);
  auto* panel = canvas->GetComponentInChildren<LoginPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->tipText->text, "登录未完成，登录后才能开始游戏");
  EXPECT_EQ(started, 0);
  EXPECT_FALSE(std::filesystem::exists(folder / LoginSdk::kAccountFileName));
  std::filesystem::remove_all(folder);
}
