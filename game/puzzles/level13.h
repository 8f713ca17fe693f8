// level13.h: level 13, of several figures only "you" belongs on the target
#pragma once
#include "game/level/level_base.h"

class Level13 : public LevelBase {
 public:
  void OnEnable() override;
  void OnDisable() override;
};
