// level17.cpp: registers level 17 on the chat levels' fields, operations and wiring
#include "game/puzzles/level17.h"

#include "engine/core/registration.h"

MV_COMPONENT(Level17, ChatLevelBase) {}
