// level28.cpp: level 28, 感冒了: for now its confirm button passes it
#include "game/puzzles/level28.h"

#include "engine/core/reflect.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level28, LevelBase) { r.Click("confirmBtn", &Level28::confirmBtn, &Level28::Confirm).Method("Confirm", &Level28::Confirm); }
