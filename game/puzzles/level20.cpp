// level20.cpp: level 20, three findings on one counter: the rubbed text, the tap, the drag
#include "game/puzzles/level20.h"

#include <string>

#include "engine/core/registration.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"
#include "game/level/rub_fade.h"

// Adds up findings from three sources and passes on the third. ClearText and LevelResult each
// guard their finding with a flag; the dragged item calls AddFinding itself.
MV_COMPONENT(Level20, LevelBase) {
  MV_FIELD(TextRec);
  MV_FIELD(FoundText);
  MV_FIELD(ResultObj);
  MV_METHOD(ClearText);
  MV_METHOD(LevelResult);
}

void Level20::Start() {
  if (ResultObj) ResultObj->SetActive(false);
  ShowFound();
}

void Level20::ClearText() {
  if (textFound) return;
  // Rub lowers color and returns true on the step that wipes the text. That step returns before
  // ClearColor, so the text keeps the opacity painted by the step before.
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
