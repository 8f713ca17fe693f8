// level58.cpp: level 58, 两只小鸡: for now its confirm button passes it
#include "game/puzzles/level58.h"

#include "engine/core/reflect.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level58, LevelBase) { r.Click("confirmBtn", &Level58::confirmBtn, &Level58::Confirm).Method("Confirm", &Level58::Confirm); }
