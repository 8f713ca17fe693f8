// level24.cpp: level 24, the standard answer: three wrong choices and a printed answer to rub away
#include "game/puzzles/level24.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "game/level/rub_fade.h"

MV_COMPONENT(Level24, LevelBase) {
  r.Click("Answer1Button", &Level24::Answer1Button, &Level24::ErrorAnswer)
      .Click("Answer2Button", &Level24::Answer2Button, &Level24::ErrorAnswer)
      .Click("Answer3Button", &Level24::Answer3Button, &Level24::ErrorAnswer)
      .Click("Answer4Button", &Level24::Answer4Button, &Level24::RightAnswer)
      .Field("Answertext", &Level24::Answertext)
      .Field("ClearColor", &Level24::ClearColor)
      .Method("ErrorAnswer", &Level24::ErrorAnswer)
      .Method("RightAnswer", &Level24::RightAnswer)
      .Method("ClearText", &Level24::ClearText);
}

void Level24::ClearText() {
  if (!WIPE_FADE.RubOn(ClearColor, Answertext.get())) return;
  if (Answertext) Answertext->SetActive(false);
  PassLevel();
}
