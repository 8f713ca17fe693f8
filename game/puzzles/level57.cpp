// level57.cpp: level 57, judging the typed number
#include "game/puzzles/level57.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/shell/table_records.h"

MV_COMPONENT(Level57, LevelBase) {
  MV_FIELD(inptField);
  MV_CLICK(surBtn, OnClickSure);
  MV_METHOD(OnClickSure);
}

void Level57::OnClickSure() {
  // The typed answer reads by the same integer rule as the data tables.
  if (inptField && Framework::Data::ParseTableInt(inptField->text) == kAnswer) PassLevel();
  else Error("");
}
