// level30.h: level 30, 炒个菜: for now its confirm button passes it
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level30 : public LevelBase {
 public:
  mv::Ref<mv::Button> confirmBtn;

  void Confirm() { PassLevel(); }
  void PassLevel() override { LevelBase::PassLevel(); }
};
