// main_ui.cpp: the main menu's buttons and its passed-level text
#include "game/menu/main_ui.h"

#include <string>

#include "engine/core/registration.h"
#include "game/level/level_manager.h"
#include "game/shell/ui_manager.h"

MV_COMPONENT(MainUI, UIBase) {
  MV_CLICK(StartGame, OnStartGame);
  MV_CLICK(ChooseLevel, OnChooseLevel);
  MV_CLICK(ContactMe, OnContactMe);
  MV_CLICK(LoveDiary, OnLoveDiary);
  MV_FIELD(CurrentLevel);
  MV_METHOD(OnStartGame);
  MV_METHOD(OnChooseLevel);
  MV_METHOD(OnContactMe);
  MV_METHOD(OnLoveDiary);
}

namespace {
// The screen that OpenUI returns is dropped, since none of the menu's targets is handed a record
// from here.
void Open(UIScreenEnum screen) {
  UIManager::Screens().OpenUI(screen);
}
}  // namespace

void MainUI::Start() {
}

void MainUI::OpenUI() {
  // Read on opening and not in Start, so each call of OpenUI writes the current count: 3 passed
  // levels show as "已过：3关".
  int passed = LevelManager::Instance()->PassLevel();
  if (CurrentLevel) CurrentLevel->SetText("已过：" + std::to_string(passed) + "关");
}

// Leads to the brick screen, not into a level; levels are reached through OnChooseLevel.
void MainUI::OnStartGame() { Open(UIScreenEnum::MoneyUI); }
void MainUI::OnChooseLevel() { Open(UIScreenEnum::ChooseLevelUI); }
// The diary opens without a story record.
void MainUI::OnLoveDiary() { Open(UIScreenEnum::DiaryUI); }
