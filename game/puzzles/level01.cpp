// level01.cpp: level 1, add her as a friend
#include "game/puzzles/level01.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level1, LevelBase) { r.Click("wxBtn", &Level1::wxBtn, &Level1::AddFriend).Method("AddFriend", &Level1::AddFriend); }

