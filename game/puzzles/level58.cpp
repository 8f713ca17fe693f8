// level58.cpp: level 58, counting held frames on the hen and judging the typed count
#include "game/puzzles/level58.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/shell/table_records.h"

MV_COMPONENT(Level58, LevelBase) {
  MV_FIELD(inptField);
  MV_CLICK(surBtn, OnClickSure);
  MV_FIELD(xiaoJi01);
  MV_FIELD(xiaoJi02);
  MV_FIELD(index);
  MV_FIELD(isOver);
  MV_FIELD(isDown);
  MV_METHOD(OnClickDown);
  MV_METHOD(OnClickUp);
  MV_METHOD(LongOnClick);
  MV_METHOD(OnClickSure);
}

void Level58::Start() {
  if (xiaoJi01) xiaoJi01->SetActive(false);
  if (xiaoJi02) xiaoJi02->SetActive(false);
}

// The press comes in the event phase, before this frame's Update, so the press frame counts.
void Level58::Update() {
  if (isDown) LongOnClick();
}

void Level58::OnClickDown() {
  index = 0;
  isDown = true;
}

void Level58::LongOnClick() {
  if (index < kHoldFrames || isOver) {
    ++index;
    return;
  }
  if (xiaoJi01) xiaoJi01->SetActive(true);
  if (xiaoJi02) xiaoJi02->SetActive(true);
  isOver = true;
}

void Level58::OnClickSure() {
  // The typed count reads by the same integer rule as the data tables.
  if (isOver && inptField && Framework::Data::ParseTableInt(inptField->text) == kAnswer) PassLevel();
  else Error("");
}
