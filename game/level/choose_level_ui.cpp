// choose_level_ui.cpp: building and refreshing the level select grid
#include "game/level/choose_level_ui.h"

#include <string>

#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "game/level/level_item.h"
#include "game/level/level_manager.h"
#include "game/shell/ui_manager.h"

// Fills the grid once, in Start, with one copy of the item template per level, and keeps the items
// so that a refresh can set each one's number and lock from the stored progress.
MV_COMPONENT(ChooseLevelUI, UIBase) {
  MV_FIELD(LevelItem);
  MV_FIELD(Content);
  MV_CLICK(ReturnButton, ReturnMainUI);
  MV_METHOD(ReturnMainUI);
}

void ChooseLevelUI::Start() {
  CreateLevel();
}

void ChooseLevelUI::CreateLevel() {
  if (!LevelItem || !Content) {
    mv::LogError("ChooseLevelUI: the item template or the grid is not set");
    return;
  }
  // LevelCount walks the whole level table on every call, so it is read once.
  for (int i = 0, count = LevelManager::LevelCount(); i < count; ++i) {
    mv::GameObject* clone = mv::Instantiate(LevelItem.get(), Content.get());
    clone->SetActive(true);
    clone->SetLocalPosition({0, 0, 0});
    clone->SetLocalScale({1, 1, 1});
    // Scripts find an item by this name.
    clone->name = "LevelItem" + std::to_string(i + 1);
    // The leading :: is needed because the member LevelItem hides the class of that name here.
    auto* item = clone->GetComponent<::LevelItem>();
    if (!item) {
      mv::LogError("ChooseLevelUI: the item template has no LevelItem");
      mv::GameObject::Destroy(clone);
      return;
    }
    Levels.push_back(item);
  }
  RefushIChooseUI();
}

void ChooseLevelUI::RefushIChooseUI() {
  // With 3 levels passed out of 10 this is 4: indexes 0 to 3 show levels 1 to 4 as playable, and
  // level 5 onwards stays locked.
  int canPlay = LevelManager::Instance()->GetCanPlayLevel();
  for (size_t i = 0; i < Levels.size(); ++i)
    if (Levels[i]) Levels[i]->InitItem(static_cast<int>(i) + 1, static_cast<int>(i) < canPlay);
}

// Runs before Start, while Levels is still empty; the items are set up when they are made.
void ChooseLevelUI::OpenUI() { RefushIChooseUI(); }

void ChooseLevelUI::CloseUI() {}

void ChooseLevelUI::ReturnMainUI() {
  UIManager::Screens().OpenUI(UIScreenEnum::MainUI);
}
