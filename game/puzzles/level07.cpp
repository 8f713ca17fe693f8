// level07.cpp: level 7, order, then pay
#include "game/puzzles/level07.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

MV_COMPONENT(Level7, LevelBase) {
  r.Click("buttonLevel", &Level7::buttonLevel, &Level7::OnPassLevel)
      .Field("LevelText", &Level7::LevelText)
      .Click("CloseMeun", &Level7::CloseMeun, &Level7::CloseMenuObj)
      .Field("obj", &Level7::obj)
      .Method("OnPassLevel", &Level7::OnPassLevel)
      .Method("CloseMenuObj", &Level7::CloseMenuObj);
}

void Level7::Start() {
  if (obj) obj->SetActive(false);
}

void Level7::OnPassLevel() {
  if (isPass) return PassLevel();
  if (obj) obj->SetActive(true);
  if (LevelText) LevelText->SetText("买单");
  isPass = true;
}

void Level7::CloseMenuObj() {
  if (obj) obj->SetActive(false);
}
