// sdk_panels.h: the stand-in SDKs' own desktop panels, drawn in the game window above every screen
#pragma once
#include <functional>

#include "engine/core/object.h"

namespace mv {
class Button;
class Label;
}  // namespace mv

// The simulated rewarded video: full screen, a countdown and a close button (no reward if
// closed before the countdown ends).
class AdVideoPanel : public mv::Component {
 public:
  mv::Ref<mv::Label> countdownText;
  mv::Ref<mv::Button> closeBtn;

  void Start() override;
  // "广告 N", N the whole seconds left, rounded up.
  void ShowSecondsLeft(double seconds);
};

// The login SDK's sign-in panel, and the note offering a retry when sign-in never completed.
class LoginPanel : public mv::Component {
 public:
  mv::Ref<mv::Label> tipText;
  mv::Ref<mv::Button> confirmBtn;
  mv::Ref<mv::Button> cancelBtn;
  mv::Ref<mv::Button> retryBtn;

  // Asks the player to sign in; `done` gets the answer once.
  void AskSignIn(std::function<void(bool)> done);
  // Sign-in ended without the player signed in: a short note and a retry.
  void OfferRetry();

 private:
  std::function<void(bool)> done_;
};

// Keeps the panels in step within the frame, so a video shows in the frame that asked for it.
class SdkPanelSync : public mv::Component {
 public:
  void LateUpdate() override;
};

// Hooks the panels into the login SDK and the account service.
void InstallSdkPanels();
void RemoveSdkPanels();
// Shows, updates or removes the video panel to match the advertising SDK's screen. Once a
// frame, on the main thread, before the frame runs.
void SyncSdkPanels();
// Puts an SdkPanelSync into the current scene unless one is there.
void EnsureSdkPanelSync();
