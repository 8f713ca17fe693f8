// level33.h: level 33, 暗号: for now its confirm button passes it
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level33 : public LevelBase {
 public:
  mv::Ref<mv::Button> confirmBtn;

  void Confirm() { PassLevel(); }
  void PassLevel() override { LevelBase::PassLevel(); }
};
