// level20_item.h: level 20's draggable secret: dragged with the pointer, found on its target
#pragma once
#include "engine/core/object.h"

class Level20;

class Level20Item : public mv::Component {
 public:
  static constexpr float kReach = 10;  // found when closer than this (anchored units)

  mv::Ref<mv::GameObject> Target;    // where it must go; shares its parent
  mv::Ref<mv::GameObject> ItemRect;  // its own rect
  mv::Ref<Level20> Level;            // found among the ancestors

  void Start() override;
  // Moves it to the pointer; on its target it counts as a finding and hides, so it counts
  // once. The template binds it to dragging the object.
  void MoveObj();
};
