// start_up.cpp: the game's start-up, in its order, from the scene being built to the first screen
#include "game/start_up.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "game/platform/account_manager.h"
#include "game/shell/ui_manager.h"

MV_COMPONENT(StartUp, Component) {}

void StartUp::Start() {
  mv::Ref<UIManager> screens = gameObject()->GetComponent<UIManager>();
  if (!screens) {
    mv::LogError("start-up: the scene's screen manager is missing");
    return;
  }
  // Nothing is shown until the account service reports the player signed in.
  AccountManager::Instance()->Init([screens](bool ok) {
    if (ok && screens) screens->ShowFirstScreen();
  });
}
