// level33.cpp: level 33, 暗号: for now its confirm button passes it
#include "game/puzzles/level33.h"

#include "engine/core/reflect.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level33, LevelBase) { r.Click("confirmBtn", &Level33::confirmBtn, &Level33::Confirm).Method("Confirm", &Level33::Confirm); }
