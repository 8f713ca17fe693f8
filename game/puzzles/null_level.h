// null_level.h: a level that builds and passes on its one button: the starting point of a new level
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class NullLevel : public LevelBase {
 public:
  mv::Ref<mv::Button> confirmBtn;

  void Confirm() { PassLevel(); }
};
