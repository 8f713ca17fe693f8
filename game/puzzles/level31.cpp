// level31.cpp: level 31, the nineteenth day: the counter and its confirm
#include "game/puzzles/level31.h"

#include <string>

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

MV_COMPONENT(Level31, LevelBase) {
  r.Field("NumText", &Level31::NumText)
      .Click("AddButton", &Level31::AddButton, &Level31::AddNum)
      .Click("MinusButton", &Level31::MinusButton, &Level31::MinusNum)
      .Click("SelectedYetButton", &Level31::SelectedYetButton, &Level31::SelectedYet)
      .Method("AddNum", &Level31::AddNum)
      .Method("MinusNum", &Level31::MinusNum)
      .Method("SelectedYet", &Level31::SelectedYet);
}

void Level31::Show(int value) {
  CurrentNum = value;
  if (NumText) NumText->SetText(std::to_string(CurrentNum));
}

void Level31::SelectedYet() {
  if (CurrentNum == RightNum) PassLevel();
  else Error("");
}
