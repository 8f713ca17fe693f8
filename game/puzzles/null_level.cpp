// null_level.cpp: registers the empty level, so a template can name it
#include "game/puzzles/null_level.h"

#include "engine/core/reflect.h"

MV_COMPONENT(NullLevel, LevelBase) {}
