// game_ui.cpp: the GameUI screen's one button, and the BasePass marker
#include "game/shell/game_ui.h"

#include "engine/core/registration.h"
#include "game/shell/ui_manager.h"

MV_COMPONENT(GameUI, UIBase) {
  MV_CLICK(button, OnClick);
  MV_METHOD(OnClick);
}
MV_COMPONENT(BasePass, Component) {}

void GameUI::Start() {
}

void GameUI::OnClick() {
  UIManager::Screens().OpenUI(UIScreenEnum::MainUI);
}
