// level34.cpp: level 34, 见她爸爸: for now its confirm button passes it
#include "game/puzzles/level34.h"

#include "engine/core/reflect.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level34, LevelBase) { r.Click("confirmBtn", &Level34::confirmBtn, &Level34::Confirm).Method("Confirm", &Level34::Confirm); }
