// level24.cpp: level 24, the standard answer: three wrong choices and a printed answer to rub away
#include "game/puzzles/level24.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "game/level/rub_fade.h"

MV_COMPONENT(Level24, LevelBase) {
  MV_CLICK(Answer1Button, ErrorAnswer);
  MV_CLICK(Answer2Button, ErrorAnswer);
  MV_CLICK(Answer3Button, ErrorAnswer);
  MV_CLICK(Answer4Button, RightAnswer);
  MV_FIELD(Answertext);
  MV_FIELD(ClearColor);
  MV_METHOD(ErrorAnswer);
  MV_METHOD(RightAnswer);
  MV_METHOD(ClearText);
}

void Level24::ClearText() {
  // Steps before the wiping one end here, so the hiding and the pass wait for RubOn to return
  // true.
  if (!WIPE_FADE.RubOn(ClearColor, Answertext.get())) return;
  // Hides what is left of the faded answer before the pass.
  if (Answertext) Answertext->SetActive(false);
  PassLevel();
}
