// level02.cpp: level 2, pick her name
#include "game/puzzles/level02.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"

// Sends the Yang button to the passing handler and the three other names to one shared error
// handler.
MV_COMPONENT(Level2, LevelBase) {
  MV_CLICK(YangButton, RightAnswer);
  MV_CLICK(ZhaoButton, DefeatedAnswer);
  MV_CLICK(QianButton, DefeatedAnswer);
  MV_CLICK(SunButton, DefeatedAnswer);
  MV_METHOD(RightAnswer);
  MV_METHOD(DefeatedAnswer);
}
