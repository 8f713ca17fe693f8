// level31.cpp: level 31, the nineteenth day: the counter and its confirm
#include "game/puzzles/level31.h"

#include <string>

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

// Both counting steps go through Show, which stores the number before writing it to the label, so
// after a step the label shows the value that SelectedYet compares with RightNum.
MV_COMPONENT(Level31, LevelBase) {
  MV_FIELD(NumText);
  MV_CLICK(AddButton, AddNum);
  MV_CLICK(MinusButton, MinusNum);
  MV_CLICK(SelectedYetButton, SelectedYet);
  MV_METHOD(AddNum);
  MV_METHOD(MinusNum);
  MV_METHOD(SelectedYet);
}

void Level31::Show(int value) {
  CurrentNum = value;
  if (NumText) NumText->SetText(std::to_string(CurrentNum));
}

void Level31::SelectedYet() {
  if (CurrentNum == RightNum) PassLevel();
  else Error("");
}
