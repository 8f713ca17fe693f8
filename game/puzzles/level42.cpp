// level42.cpp: registers level 42 on the chat levels' fields, operations and wiring
#include "game/puzzles/level42.h"

#include "engine/core/registration.h"

MV_COMPONENT(Level42, ChatLevelBase) {}
