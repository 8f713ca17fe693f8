// level01.cpp: level 1, add her as a friend
#include "game/puzzles/level01.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level1, LevelBase) {
  MV_CLICK(wxBtn, AddFriend);
  MV_METHOD(AddFriend);
}

