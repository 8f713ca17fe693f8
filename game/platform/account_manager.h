// account_manager.h: the game's façade over the account-login SDK
#pragma once
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/time/task.h"

class AccountManager : public mv::Component {
 public:
  static inline const std::string PLAYER_KEY = "PlayerKELVAN";

  // The one instance; made on first use as a scene object named "AccountManager".
  static AccountManager* Instance();
  // Starts the sign-in; callBack(true) once the player counts as signed in. Returns at once.
  void Init(std::function<void(bool)> callBack);
  // Initialises the login SDK and starts LoginStateAsync without waiting for it.
  void InitSdkAsync();
  // An existing sign-in or a new one, then the profile fetch and the rewarded video service.
  mv::Task<bool> LoginStateAsync();
  // Interactive sign-in followed by a profile fetch.
  mv::Task<bool> LoginSdkAsync();
  // Runs the sign-in sequence again after it ended without the player signed in (offered by
  // the desktop sign-in panel); nothing happens once the start-up callback has been made.
  void RetrySignIn();

  // The signed-in player's open id (set after the profile fetch), or the stored value.
  std::string userId;

  // True while the start-up callback waits for a running sign-in sequence.
  bool IsSigningIn() const { return running_ > 0 && static_cast<bool>(loginCallBack); }
  // True when the start-up callback still waits but no sequence runs any more.
  bool SignInEnded() const { return running_ == 0 && static_cast<bool>(loginCallBack); }
  // Called (on the main thread) when a sequence ends and the player is still not signed in.
  static inline std::function<void()> OnSignInIncomplete;

  void OnDestroy() override;

 private:
  // Invokes the pending start-up callback once.
  void Report();
  mv::Task<bool> RunLoginState();

  std::function<void(bool)> loginCallBack;
  int running_ = 0;  // sign-in sequences under way
};
