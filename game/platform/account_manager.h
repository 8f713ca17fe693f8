// account_manager.h: the game's façade over the account-login SDK
#pragma once
#include <functional>
#include <string>

#include "engine/core/object.h"

class AccountManager : public mv::Component {
 public:
  // The one instance; made on first use as a scene object named "AccountManager".
  static AccountManager* Instance();
  // Starts the sign-in; callBack(true) once the player counts as signed in. Returns at once.
  void Init(std::function<void(bool)> callBack);
  // The signed-in player's open id (set after the profile fetch).
  std::string userId;

  void OnDestroy() override;

 private:
  std::function<void(bool)> loginCallBack;
};
