// level01.cpp: level 1, add her as a friend
#include "game/puzzles/level01.h"

#include "engine/core/reflect.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level1, LevelBase) { r.Field("wxBtn", &Level1::wxBtn).Method("AddFriend", &Level1::AddFriend); }

void Level1::Start() { BindClick(wxBtn, "wxBtn", [this] { AddFriend(); }); }
