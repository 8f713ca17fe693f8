// level41.cpp: registers level 41 on the chat levels' fields, operations and wiring
#include "game/puzzles/level41.h"

#include "engine/core/registration.h"

MV_COMPONENT(Level41, ChatLevelBase) {}
