// level02.cpp: level 2, pick her name
#include "game/puzzles/level02.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level2, LevelBase) {
  r.Click("YangButton", &Level2::YangButton, &Level2::RightAnswer)
      .Click("ZhaoButton", &Level2::ZhaoButton, &Level2::DefeatedAnswer)
      .Click("QianButton", &Level2::QianButton, &Level2::DefeatedAnswer)
      .Click("SunButton", &Level2::SunButton, &Level2::DefeatedAnswer)
      .Method("RightAnswer", &Level2::RightAnswer)
      .Method("DefeatedAnswer", &Level2::DefeatedAnswer);
}
