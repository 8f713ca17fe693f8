// level31.h: level 31, the nineteenth day: count up or down to the day, then confirm
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
class Label;
}  // namespace mv

class Level31 : public LevelBase {
 public:
  mv::Ref<mv::Label> NumText;  // keeps its template text until the first change
  mv::Ref<mv::Button> AddButton, MinusButton, SelectedYetButton;
  int CurrentNum = 10;  // no bounds either way
  int RightNum = 19;

  void AddNum() { Show(CurrentNum + 1); }
  void MinusNum() { Show(CurrentNum - 1); }
  // Passes on the right number; otherwise an error, and the counter stays.
  void SelectedYet();

 private:
  void Show(int value);
};
