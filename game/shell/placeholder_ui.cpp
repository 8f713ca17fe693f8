// placeholder_ui.cpp: the stand-in screen's back button
#include "game/shell/placeholder_ui.h"

#include "engine/core/reflect.h"
#include "game/shell/ui_manager.h"

// OnBack opens the main menu through UIManager, whose OpenUI first closes this screen; without a
// manager the press does nothing.
MV_COMPONENT(PlaceholderUI, UIBase) {
  r.Click("backBtn", &PlaceholderUI::backBtn, &PlaceholderUI::OnBack).Method("OnBack", &PlaceholderUI::OnBack);
}

void PlaceholderUI::Start() {
}

void PlaceholderUI::OnBack() {
  if (UIManager::Instance) UIManager::Instance->OpenUI(UIScreenEnum::MainUI);
}
