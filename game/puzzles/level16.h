// level16.h: level 16, rub the stray thoughts away before the right answer counts
#pragma once
#include "game/level/level_base.h"
#include "game/level/rub_fade.h"

namespace mv {
class Button;
class Label;
}  // namespace mv

class Level16 : public LevelBase {
 public:
  // Steps of 5; the 50th step from 255 gets below 10.
  static constexpr RubFade kRub{5, 10};

  mv::Ref<mv::Label> MindText;  // the thoughts to rub away
  bool IsPass = false;          // one way: set once the text is faint enough
  mv::Ref<mv::Button> ChooseA;  // right, once the text is rubbed away
  mv::Ref<mv::Button> ChooseB;  // always wrong
  float currentColor = 255;     // MindText's opacity in 0–255; no floor

  // One rubbing step; the template binds it to dragging over the thoughts.
  void CleanMins();
  void ResultA();
  void ResultB() { Error(""); }
};
