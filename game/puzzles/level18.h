// level18.h: level 18, drag her over to the seat beside you
#pragma once
#include "game/level/level_base.h"

class Level18 : public LevelBase {
 public:
  static constexpr float kReach = 30;  // she is there when closer than this (anchored units)

  mv::Ref<mv::GameObject> girlFriend;  // dragged by the player
  mv::Ref<mv::GameObject> target;      // where she has to go; shares her parent

  // Moves her to the pointer and passes once she is within kReach of the target; the
  // template binds it to dragging her.
  void MoveGirlFriend();
};
