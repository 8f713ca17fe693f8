// level58.cpp: level 58, counting held frames on the hen and judging the typed count
#include "game/puzzles/level58.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/shell/table_records.h"

MV_COMPONENT(Level58, LevelBase) {
  r.Field("inptField", &Level58::inptField)
      .Click("surBtn", &Level58::surBtn, &Level58::OnClickSure)
      .Field("xiaoJi01", &Level58::xiaoJi01)
      .Field("xiaoJi02", &Level58::xiaoJi02)
      .Field("index", &Level58::index)
      .Field("isOver", &Level58::isOver)
      .Field("isDown", &Level58::isDown)
      .Method("OnClickDown", &Level58::OnClickDown)
      .Method("OnClickUp", &Level58::OnClickUp)
      .Method("LongOnClick", &Level58::LongOnClick)
      .Method("OnClickSure", &Level58::OnClickSure);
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
