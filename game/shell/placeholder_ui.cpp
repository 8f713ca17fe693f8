// placeholder_ui.cpp: the stand-in screen's back button
#include "game/shell/placeholder_ui.h"

#include "engine/core/reflect.h"
#include "game/shell/ui_manager.h"

MV_COMPONENT(PlaceholderUI, UIBase) {
  r.Field("backBtn", &PlaceholderUI::backBtn).Method("OnBack", &PlaceholderUI::OnBack);
}

void PlaceholderUI::Start() {
  if (backBtn) backBtn->AddListener([this] { OnBack(); });
}

void PlaceholderUI::OnBack() {
  if (UIManager::Instance) UIManager::Instance->OpenUI(UIScreenEnum::MainUI);
}
