// level27.cpp: registers level 27 on the chat levels' fields, operations and wiring
#include "game/puzzles/level27.h"

#include "engine/core/registration.h"

MV_COMPONENT(Level27, ChatLevelBase) {}
