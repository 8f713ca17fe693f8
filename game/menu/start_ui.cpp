// start_ui.cpp: where the start button leads, and the first-launch flag
#include "game/menu/start_ui.h"

#include "engine/core/registration.h"
#include "engine/settings/settings.h"
#include "game/level/level_manager.h"
#include "game/shell/ui_manager.h"

MV_COMPONENT(StartUI, UIBase) {
  MV_CLICK(StartBtn, OnClickStart);
  MV_METHOD(OnClickStart);
}

void StartUI::Start() {
}

void StartUI::OnClickStart() {
  UIScreenEnum target = UIScreenEnum::TeaUI;
  if (mv::Prefs().GetInt(FIRST_LUNCH_KEY, 0) != 0 &&
      LevelManager::Instance()->PassLevel() < LevelManager::LastLevel())
    target = UIScreenEnum::StoryUI;
  UIManager::Screens().OpenUI(target);
  // Written after the new screen is open, on every press.
  mv::Prefs().SetInt(FIRST_LUNCH_KEY, 1000);
}
