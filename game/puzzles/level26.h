// level26.h: level 26, 她的裙子: for now its confirm button passes it
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level26 : public LevelBase {
 public:
  mv::Ref<mv::Button> confirmBtn;

  void Confirm() { PassLevel(); }
  void PassLevel() override { LevelBase::PassLevel(); }
};
