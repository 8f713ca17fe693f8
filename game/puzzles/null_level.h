// null_level.h: a level that builds and does nothing: copy it to start a new level
#pragma once
#include "game/level/level_base.h"

class NullLevel : public LevelBase {
 public:
  void PassLevel() override { LevelBase::PassLevel(); }
  void Start() override {}
};
