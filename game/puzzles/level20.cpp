// level20.cpp: level 20, three findings on one counter: the rubbed text, the tap, the drag
#include "game/puzzles/level20.h"

#include <string>

#include "engine/core/registration.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"
#include "game/level/rub_fade.h"

MV_COMPONENT(Level20, LevelBase) {
  r.Field("TextRec", &Level20::TextRec)
      .Field("FoundText", &Level20::FoundText)
      .Field("ResultObj", &Level20::ResultObj)
      .Method("ClearText", &Level20::ClearText)
      .Method("LevelResult", &Level20::LevelResult);
}

void Level20::Start() {
  if (ResultObj) ResultObj->SetActive(false);
  ShowFound();
}

void Level20::ClearText() {
  if (textFound) return;
  if (WIPE_FADE.Rub(color)) {
    textFound = true;
    AddFinding();
    return;
  }
  LevelManager::Instance()->GetLevelTools()->ClearColor(color, TextRec.get());
}

void Level20::LevelResult() {
  if (resultFound) return;
  resultFound = true;
  if (ResultObj) ResultObj->SetActive(true);
  AddFinding();
}

void Level20::AddFinding() {
  ++index;
  ShowFound();
  if (index == kFindings) PassLevel();
}

void Level20::ShowFound() {
  if (FoundText) FoundText->SetText("已找到：" + std::to_string(index) + "/" + std::to_string(kFindings));
}
