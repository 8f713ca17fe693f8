// level28.h: level 28, 感冒了: for now its confirm button passes it
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level28 : public LevelBase {
 public:
  mv::Ref<mv::Button> confirmBtn;

  void Confirm() { PassLevel(); }
  void PassLevel() override { LevelBase::PassLevel(); }
};
