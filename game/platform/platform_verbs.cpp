// platform_verbs.cpp: script steps, the frame step and the store choice of the platform stand-ins
#include "game/platform/platform_verbs.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/settings/settings.h"
#include "game/platform/account_manager.h"
#include "game/platform/sdk_panels.h"
#include "sdk/ads/ad_sdk.h"
#include "sdk/login/login_sdk.h"

namespace {

// Generous: a scripted sign-in answers within a handful of frames.
constexpr int kSettleFrames = 120;

bool OneWord(const mv::ScriptRunner::Step& s, const char* usage, std::string& e) {
  if (s.words.size() == 1) return true;
  e = std::string("usage: ") + usage;
  return false;
}

}  // namespace

void AddPlatformVerbs(mv::ScriptRunner& runner) {
  // The answer of the login stand-in; given before launch.
  runner.AddVerb("login", [](mv::ScriptRunner&, const mv::ScriptRunner::Step& s, std::string& e) {
    constexpr const char* kUsage = "login signed-in|interactive|cancel|fail|fetch-fail|signed-in-fetch-fail";
    if (!OneWord(s, kUsage, e)) return false;
    auto script = sdk::login::ScriptNamed(s.words[0]);
    if (!script) {
      e = "'" + s.words[0] + "' is not a login answer; " + kUsage;
      return false;
    }
    sdk::login::LoginSdk::Default().UseScript(*script);
    return true;
  });
  // The answer of the advert stand-in for the following videos.
  runner.AddVerb("ad", [](mv::ScriptRunner&, const mv::ScriptRunner::Step& s, std::string& e) {
    constexpr const char* kUsage = "ad grant|fail|close|nofill|play";
    if (!OneWord(s, kUsage, e)) return false;
    auto outcome = sdk::ads::OutcomeNamed(s.words[0]);
    if (!outcome) {
      e = "'" + s.words[0] + "' is not an advert answer; " + kUsage;
      return false;
    }
    sdk::ads::AdSdk::Default().SetDefaultOutcome(*outcome);
    return true;
  });
}

void PlatformBeforeFrame() {
  // The coming frame's time is not known yet: the video counts the frame that just ran.
  auto& ads = sdk::ads::AdSdk::Default();
  ads.AdvanceTime(mv::Time::deltaTime);
  // Every event of that frame reaches its listener, and so the main-thread queue, before the
  // frame starts: outcomes do not depend on thread timing.
  ads.WaitIdle();
  sdk::login::LoginSdk::Default().WaitIdle();
  EnsureSdkPanelSync();
  SyncSdkPanels();
}

void PlatformConfigure(const mv::HostOptions& options) {
  const bool scripted = !options.script.empty() || options.headless || !options.screenshotOut.empty();
  if (scripted) {
    sdk::login::LoginSdk::Default().UseScript(*sdk::login::ScriptNamed("signed-in"));
    sdk::ads::AdSdk::Default().SetDefaultOutcome(sdk::ads::Outcome::Play);
  } else {
    std::filesystem::path folder = options.prefsDir.empty() ? mv::DefaultSettingsDir() : std::filesystem::path(options.prefsDir);
    sdk::login::LoginSdk::Default().UseAccountFolder(folder);
  }
  InstallSdkPanels();
}

void SettleSignIn(mv::ScriptRunner& runner) {
  for (int i = 0; i < kSettleFrames; ++i) {
    AccountManager* account = AccountManager::Instance();
    if (!account->IsSigningIn()) return;
    runner.RunFrames(1);
  }
  mv::LogWarning("launch: the sign-in has not answered yet");
}
