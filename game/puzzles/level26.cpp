// level26.cpp: level 26, 她的裙子: for now its confirm button passes it
#include "game/puzzles/level26.h"

#include "engine/core/reflect.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level26, LevelBase) { r.Click("confirmBtn", &Level26::confirmBtn, &Level26::Confirm).Method("Confirm", &Level26::Confirm); }
