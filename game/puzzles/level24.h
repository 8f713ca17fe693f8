// level24.h: level 24, the standard answer: choosing never passes; rubbing the printed answer away does
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level24 : public LevelBase {
 public:
  mv::Ref<mv::Button> Answer1Button, Answer2Button, Answer3Button;  // wrong
  mv::Ref<mv::Button> Answer4Button;  // the answer printed as right; choosing it does nothing
  mv::Ref<mv::GameObject> Answertext;  // the printed answer
  float ClearColor = 255;              // its opacity, 0–255

  void ErrorAnswer() { Error(""); }
  void RightAnswer() {}
  // One rubbing step on the printed answer, bound by the template to dragging over it.
  void ClearText();
};
