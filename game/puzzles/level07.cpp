// level07.cpp: level 7, order, then pay
#include "game/puzzles/level07.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

// One button serves two clicks, told apart by isPass: the first shows the menu and changes the
// caption, the next passes.
MV_COMPONENT(Level7, LevelBase) {
  MV_CLICK(buttonLevel, OnPassLevel);
  MV_FIELD(LevelText);
  MV_CLICK(CloseMeun, CloseMenuObj);
  MV_FIELD(obj);
  MV_METHOD(OnPassLevel);
  MV_METHOD(CloseMenuObj);
}

void Level7::Start() {
  if (obj) obj->SetActive(false);
}

void Level7::OnPassLevel() {
  if (isPass) return PassLevel();
  if (obj) obj->SetActive(true);
  if (LevelText) LevelText->SetText("买单");
  // Closing the menu leaves this set, so the next click still passes.
  isPass = true;
}

void Level7::CloseMenuObj() {
  if (obj) obj->SetActive(false);
}
