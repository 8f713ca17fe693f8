// level16.cpp: level 16, rub out the thought: the answer counts only on a clear mind
#include "game/puzzles/level16.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

MV_COMPONENT(Level16, LevelBase) {
  MV_FIELD(MindText);
  MV_CLICK(ChooseA, ResultA);
  MV_CLICK(ChooseB, ResultB);
  MV_METHOD(CleanMins);
  MV_METHOD(ResultA);
  MV_METHOD(ResultB);
}

void Level16::CleanMins() {
  // 49 steps leave 255 - 245 = 10, not yet below the limit; the 50th leaves 5.
  if (kRub.RubOn(currentColor, MindText ? MindText->gameObject() : nullptr)) IsPass = true;
}

void Level16::ResultA() {
  if (IsPass) PassLevel();
  else Error("");
}
