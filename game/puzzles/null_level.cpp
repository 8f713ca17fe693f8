// null_level.cpp: the starting point of a new level: its confirm button passes it
#include "game/puzzles/null_level.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"

MV_COMPONENT(NullLevel, LevelBase) {
  MV_CLICK(confirmBtn, Confirm);
  MV_METHOD(Confirm);
}
