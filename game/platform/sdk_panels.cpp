// sdk_panels.cpp: the stand-in SDKs' desktop panels, cloned under the canvas as its last child
#include "game/platform/sdk_panels.h"

#include <cmath>

#include "engine/core/clone.h"
#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "engine/resources/template.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/platform/account_manager.h"
#include "sdk/ads/ad_sdk.h"
#include "sdk/login/login_sdk.h"

MV_COMPONENT(AdVideoPanel, Component) {
  MV_FIELD(countdownText);
  MV_FIELD(closeBtn);
}

MV_COMPONENT(LoginPanel, Component) {
  MV_FIELD(tipText);
  MV_FIELD(confirmBtn);
  MV_FIELD(cancelBtn);
  MV_FIELD(retryBtn);
}

MV_COMPONENT(SdkPanelSync, Component) {}

namespace {

mv::Ref<SdkPanelSync> g_sync;
mv::Ref<AdVideoPanel> g_videoPanel;
mv::Ref<LoginPanel> g_loginPanel;

// The panels sit above every screen and the toast: the last child of the scene's canvas.
mv::GameObject* OpenPanel(const char* path) {
  mv::GameObject* canvas = nullptr;
  // No break here: with several canvas roots the last one in root order is used.
  for (mv::GameObject* root : mv::Scene::Current().roots())
    if (!root->IsDestroyed() && root->GetComponent<mv::Canvas>()) canvas = root;
  const mv::GameObject* tpl = mv::LoadTemplate(path);
  if (!canvas || !tpl) {
    mv::LogError(std::string("SDK panel ") + path + ": no canvas or no template");
    return nullptr;
  }
  mv::GameObject* panel = mv::Instantiate(tpl, canvas);
  panel->name = tpl->name;
  panel->SetAsLastSibling();
  panel->SetActive(true);
  return panel;
}

void Show(const mv::Ref<mv::Button>& button, bool on) {
  if (button) button->gameObject()->SetActive(on);
}

LoginPanel* OpenLoginPanel() {
  if (g_loginPanel) return g_loginPanel.get();
  mv::GameObject* panel = OpenPanel("UI/Common/LoginPanel");
  g_loginPanel = panel ? panel->GetComponent<LoginPanel>() : nullptr;
  return g_loginPanel.get();
}

void CloseLoginPanel() {
  if (g_loginPanel) mv::GameObject::Destroy(g_loginPanel->gameObject());
  // Reset at once, so the next OpenLoginPanel clones a new panel instead of reusing the one being
  // destroyed.
  g_loginPanel.reset();
}

}  // namespace

void AdVideoPanel::Start() {
  // The button only tells the SDK; the panel goes when a later sync finds the screen no longer
  // showing.
  if (closeBtn) closeBtn->AddListener(this, [] { sdk::ads::AdSdk::Default().PressClose(); });
}

void AdVideoPanel::ShowSecondsLeft(double seconds) {
  // The tiny subtraction absorbs rounding noise: 4.2 shows 5, while 3.0000000001 shows 3 rather
  // than 4.
  if (countdownText) countdownText->SetText("广告 " + std::to_string(static_cast<int>(std::ceil(seconds - 1e-9))));
}

void LoginPanel::AskSignIn(std::function<void(bool)> done) {
  done_ = std::move(done);
  if (tipText) tipText->SetText("登录后即可开始游戏");
  Show(confirmBtn, true);
  Show(cancelBtn, true);
  Show(retryBtn, false);
  auto answer = [this](bool confirmed) {
    // done_ is emptied before the call, so a second press finds nothing to call and the answer is
    // given once.
    if (auto done = std::exchange(done_, nullptr)) done(confirmed);
    CloseLoginPanel();
  };
  if (confirmBtn) {
    // OpenLoginPanel may hand back a panel that is already open; without this, one press would
    // also run the listeners of the earlier request.
    confirmBtn->RemoveAllListeners();
    confirmBtn->AddListener(this, [answer] { answer(true); });
  }
  if (cancelBtn) {
    cancelBtn->RemoveAllListeners();
    cancelBtn->AddListener(this, [answer] { answer(false); });
  }
}

void LoginPanel::OfferRetry() {
  if (tipText) tipText->SetText("登录未完成，登录后才能开始游戏");
  Show(confirmBtn, false);
  Show(cancelBtn, false);
  Show(retryBtn, true);
  if (retryBtn) {
    retryBtn->RemoveAllListeners();
    retryBtn->AddListener(this, [] {
      // Closed before retrying, so this close cannot take away a panel that the retry brings up.
      CloseLoginPanel();
      AccountManager::Instance()->RetrySignIn();
    });
  }
}

void InstallSdkPanels() {
  sdk::login::LoginSdk::Default().SetSignInPanel([](std::function<void(bool)> done) {
    // Asked on the thread that called SignIn; the panel is built on the main thread.
    mv::PostToMainThread([done = std::move(done)]() mutable {
      if (LoginPanel* panel = OpenLoginPanel()) panel->AskSignIn(std::move(done));
    });
  });
  AccountManager::OnSignInIncomplete = [] {
    if (LoginPanel* panel = OpenLoginPanel()) panel->OfferRetry();
  };
}

void RemoveSdkPanels() {
  // The hooks go first, so neither can be called to open a panel after the ones below are
  // destroyed.
  sdk::login::LoginSdk::Default().SetSignInPanel(nullptr);
  AccountManager::OnSignInIncomplete = nullptr;
  CloseLoginPanel();
  if (g_videoPanel) mv::GameObject::Destroy(g_videoPanel->gameObject());
  g_videoPanel.reset();
}

void SyncSdkPanels() {
  const sdk::ads::VideoScreen screen = sdk::ads::AdSdk::Default().Screen();
  // Repeated calls in one frame are harmless: with nothing showing and no panel this does nothing,
  // and an open panel only gets its countdown rewritten.
  if (!screen.showing) {
    if (g_videoPanel) mv::GameObject::Destroy(g_videoPanel->gameObject());
    g_videoPanel.reset();
    return;
  }
  if (!g_videoPanel) {
    mv::GameObject* panel = OpenPanel("UI/Common/AdVideoPanel");
    g_videoPanel = panel ? panel->GetComponent<AdVideoPanel>() : nullptr;
  }
  if (g_videoPanel) g_videoPanel->ShowSecondsLeft(screen.secondsLeft);
}

void SdkPanelSync::LateUpdate() { SyncSdkPanels(); }

void EnsureSdkPanelSync() {
  if (!g_sync) g_sync = mv::Scene::Current().CreateObject("SdkPanels")->AddComponent<SdkPanelSync>();
}
