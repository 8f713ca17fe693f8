// level_item.cpp: showing one level select item and choosing its level
#include "game/level/level_item.h"

#include <string>

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/shell/ui_manager.h"
#include "game/level/lock_texts.h"

MV_COMPONENT(LevelItem, Component) {
  MV_FIELD(LevelNum);
  MV_FIELD(LevelLock);
  MV_FIELD(LevelBack);
  MV_FIELD(DarkColor);
  MV_FIELD(LightColor);
  MV_FIELD(LevelButton);
  MV_FIELD(LevelId);
  MV_METHOD(ChooseLevel);
}

void LevelItem::InitItem(int Num, bool isOnLock) {
  // Stored before the listeners are bound, because both tap handlers read it later.
  LevelId = Num;
  if (LevelNum) {
    LevelNum->SetText(std::to_string(Num));
    LevelNum->gameObject()->SetActive(isOnLock);
  }
  if (LevelLock) LevelLock->SetActive(!isOnLock);
  if (LevelBack) LevelBack->SetColor(isOnLock ? LightColor : DarkColor);
  // An item without a button still has its number, lock and colour updated above.
  if (!LevelButton) return;
  // Bound afresh on every refresh, so a second refresh does not open the level twice.
  LevelButton->RemoveAllListeners();
  if (isOnLock) LevelButton->AddListener(this, &LevelItem::ChooseLevel);
  else LevelButton->AddListener(this, &LevelItem::TellLocked);
}

void LevelItem::TellLocked() {
  UIManager::Screens().ShowError(LockedLevelText(LevelId));
}

void LevelItem::ChooseLevel() {
  LevelManager::Instance()->SetCurrentLevelId(LevelId);
  UIManager::Screens().OpenUI(UIScreenEnum::LevelUI);
}
