// main_ui.cpp: the main menu's buttons and its passed-level text
#include "game/menu/main_ui.h"

#include <string>

#include "engine/core/registration.h"
#include "game/level/level_manager.h"
#include "game/shell/ui_manager.h"

MV_COMPONENT(MainUI, UIBase) {
  r.Click("StartGame", &MainUI::StartGame, &MainUI::OnStartGame)
      .Click("ChooseLevel", &MainUI::ChooseLevel, &MainUI::OnChooseLevel)
      .Click("ContactMe", &MainUI::ContactMe, &MainUI::OnContactMe)
      .Click("LoveDiary", &MainUI::LoveDiary, &MainUI::OnLoveDiary)
      .Field("CurrentLevel", &MainUI::CurrentLevel)
      .Method("OnStartGame", &MainUI::OnStartGame)
      .Method("OnChooseLevel", &MainUI::OnChooseLevel)
      .Method("OnContactMe", &MainUI::OnContactMe)
      .Method("OnLoveDiary", &MainUI::OnLoveDiary);
}

namespace {
void Open(UIScreenEnum screen) {
  UIManager::Screens().OpenUI(screen);
}
}  // namespace

void MainUI::Start() {
}

void MainUI::OpenUI() {
  int passed = LevelManager::Instance()->PassLevel();
  if (CurrentLevel) CurrentLevel->SetText("已过：" + std::to_string(passed) + "关");
}

void MainUI::OnStartGame() { Open(UIScreenEnum::MoneyUI); }
void MainUI::OnChooseLevel() { Open(UIScreenEnum::ChooseLevelUI); }
// The diary opens without a story record.
void MainUI::OnLoveDiary() { Open(UIScreenEnum::DiaryUI); }
