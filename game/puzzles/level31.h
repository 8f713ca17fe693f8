// level31.h: level 31, 第十九天: for now its confirm button passes it
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level31 : public LevelBase {
 public:
  mv::Ref<mv::Button> confirmBtn;

  void Confirm() { PassLevel(); }
  void PassLevel() override { LevelBase::PassLevel(); }
};
