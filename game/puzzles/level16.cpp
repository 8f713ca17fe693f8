// level16.cpp: level 16, rub out the thought: the answer counts only on a clear mind
#include "game/puzzles/level16.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

MV_COMPONENT(Level16, LevelBase) {
  r.Field("MindText", &Level16::MindText)
      .Click("ChooseA", &Level16::ChooseA, &Level16::ResultA)
      .Click("ChooseB", &Level16::ChooseB, &Level16::ResultB)
      .Method("CleanMins", &Level16::CleanMins)
      .Method("ResultA", &Level16::ResultA)
      .Method("ResultB", &Level16::ResultB);
}

void Level16::CleanMins() {
  if (kRub.RubOn(currentColor, MindText ? MindText->gameObject() : nullptr)) IsPass = true;
}

void Level16::ResultA() {
  if (IsPass) PassLevel();
  else Error("");
}
