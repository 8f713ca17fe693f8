// level01.h: level 1, add her as a friend: the one button passes
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level1 : public LevelBase {
 public:
  mv::Ref<mv::Button> wxBtn;

  void AddFriend() { PassLevel(); }
};
