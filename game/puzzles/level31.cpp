// level31.cpp: level 31, 第十九天: for now its confirm button passes it
#include "game/puzzles/level31.h"

#include "engine/core/reflect.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level31, LevelBase) { r.Click("confirmBtn", &Level31::confirmBtn, &Level31::Confirm).Method("Confirm", &Level31::Confirm); }
