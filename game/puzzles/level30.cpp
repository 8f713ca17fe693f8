// level30.cpp: level 30, 炒个菜: for now its confirm button passes it
#include "game/puzzles/level30.h"

#include "engine/core/reflect.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level30, LevelBase) { r.Click("confirmBtn", &Level30::confirmBtn, &Level30::Confirm).Method("Confirm", &Level30::Confirm); }
