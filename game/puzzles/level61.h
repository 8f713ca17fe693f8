// level61.h: level 61, put it in its place: drag the ring box and let go of it over its hiding place
#pragma once
#include "game/level/level_base.h"

class Level61 : public LevelBase {
 public:
  // A drop counts when the box lies closer than this to the target (local positions).
  static constexpr float kDropWithin = 30;

  mv::Ref<mv::GameObject> moveTrans;  // the ring box the player drags
  mv::Ref<mv::GameObject> target;     // where it belongs; a sibling of moveTrans

  // The drag step; the template binds it to dragging moveTrans.
  void MoveTrans();
  // The release; the template binds it to the pointer going up on moveTrans. Close to the
  // target the box snaps onto it and the level passes; elsewhere it stays where it was dropped.
  void UpMove();
};
