// account_manager.cpp: start-up sign-in through the login SDK; continuations run on the main thread
//
// Every SDK answer arrives on the SDK's own thread and is awaited through a Completion, which
// resumes the sequence on the main thread. Neither the access token nor the stored player id is
// written to the log.
#include "game/platform/account_manager.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "engine/settings/settings.h"
#include "game/platform/platform_config.h"
#include "game/platform/video_ad_manager.h"
#include "sdk/login/login_sdk.h"

MV_COMPONENT(AccountManager, Component) {}

namespace {

using sdk::login::AccessToken;
using sdk::login::LoginSdk;
using sdk::login::Profile;
using sdk::login::Result;

AccountManager* g_account = nullptr;

template <class T>
using Answer = mv::Completion<Result<T>>;

template <class T>
sdk::login::Callback<T> Into(const Answer<T>& answer) {
  return [answer](const Result<T>& result) { answer.Complete(result); };
}

std::string Describe(const sdk::login::Error& error) {
  return "code " + std::to_string(error.code) + " message: " + error.message;
}

}  // namespace

AccountManager* AccountManager::Instance() {
  if (!g_account) g_account = mv::Scene::Current().CreateObject("AccountManager")->AddComponent<AccountManager>();
  return g_account;
}

void AccountManager::Init(std::function<void(bool)> callBack) {
  const std::string stored = mv::Prefs().GetString(PLAYER_KEY, "");
  mv::LogInfo(stored.empty() ? "PlayerKELVAN: no stored player id"
                             : "PlayerKELVAN: a stored player id is present");
  if (!stored.empty()) {
    // The SDK is not touched and no rewarded video service is started on this path.
    userId = stored;
    if (callBack) callBack(true);
    return;
  }
  loginCallBack = std::move(callBack);
  InitSdkAsync();
}

void AccountManager::InitSdkAsync() {
  LoginSdk::Default().Initialise(game::LoadLoginClientId());
  LoginStateAsync();  // its outcome is never observed
}

void AccountManager::RetrySignIn() {
  if (!SignInEnded()) return;
  mv::LogInfo("sign-in: trying again");
  InitSdkAsync();
}

void AccountManager::Report() {
  if (auto callBack = std::exchange(loginCallBack, nullptr)) callBack(true);
}

mv::Task<bool> AccountManager::LoginStateAsync() {
  mv::Ref<AccountManager> self = this;
  ++running_;
  const bool done = co_await RunLoginState();
  if (!self) co_return false;
  --running_;
  if (SignInEnded() && OnSignInIncomplete) OnSignInIncomplete();
  co_return done;
}

mv::Task<bool> AccountManager::RunLoginState() {
  mv::Ref<AccountManager> self = this;
  LoginSdk& sdk = LoginSdk::Default();

  Answer<AccessToken> token;
  sdk.GetAccessToken(Into(token));
  if ((co_await token).Ok()) {
    if (!self) co_return false;
    mv::LogInfo("已登录");
    Report();
  } else {
    if (!self) co_return false;
    mv::LogInfo("当前未登录");
    const bool signedIn = co_await LoginSdkAsync();
    if (!self || !signedIn) co_return false;
  }

  Answer<Profile> cached;
  sdk.GetCachedProfile(Into(cached));
  const auto cachedProfile = co_await cached;
  if (!self) co_return false;
  if (!cachedProfile.Ok()) {
    mv::LogWarning("sign-in: the cached profile could not be read, " + Describe(cachedProfile.GetError()));
    co_return false;
  }

  Answer<Profile> fetched;
  sdk.FetchProfile(Into(fetched));
  const auto profile = co_await fetched;
  if (!self) co_return false;
  if (!profile.Ok()) {
    mv::LogWarning("sign-in: the profile could not be fetched, " + Describe(profile.GetError()));
    co_return false;
  }
  userId = profile.Get().openId;
  // The open id identifies the player: the log says that it arrived, not what it is.
  mv::LogInfo("====userId=== (" + std::to_string(userId.size()) + " characters)");
  VideoAdManager::Instance()->Init();
  co_return true;
}

mv::Task<bool> AccountManager::LoginSdkAsync() {
  mv::Ref<AccountManager> self = this;
  LoginSdk& sdk = LoginSdk::Default();

  Answer<AccessToken> token;
  sdk.SignIn(Into(token));
  const auto signIn = co_await token;
  if (!self) co_return false;
  if (signIn.Ok()) {
    mv::LogInfo("sign-in succeeded");
  } else {
    // Absorbed: the profile fetch is tried regardless.
    const auto& error = signIn.GetError();
    mv::LogInfo("encounter exception:" + std::to_string(error.code) + " message:" + error.message);
    if (error.code == sdk::login::kErrorCancelled) mv::LogInfo("登录取消");
  }

  Answer<Profile> fetched;
  sdk.FetchProfile(Into(fetched));
  const auto profile = co_await fetched;
  if (!self) co_return false;
  if (!profile.Ok()) {
    mv::LogWarning("sign-in: the profile could not be fetched, " + Describe(profile.GetError()));
    co_return false;
  }
  mv::LogInfo("sign-in: the profile arrived");
  userId = profile.Get().openId;
  Report();
  co_return true;
}

void AccountManager::OnDestroy() {
  loginCallBack = nullptr;
  if (g_account == this) g_account = nullptr;
}
