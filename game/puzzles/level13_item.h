// level13_item.h: a draggable figure of level 13; "you" on the target passes the level
#pragma once
#include "engine/core/object.h"
#include "game/shell/event_manager.h"

class Level13Item : public mv::Component {
 public:
  static constexpr float kNear = 30;  // canvas units between the figure and the target

  // Class-wide: the level shown subscribes to it; "you" reaching the target fires it.
  static Notification PassLevel;

  mv::Ref<mv::GameObject> ItemRec;    // the figure's own rect
  mv::Ref<mv::GameObject> TargetRec;  // the sibling named "target"

  // Bound by the template to the figure's drag: puts the figure under the pointer, then tests
  // whether it is "you" and nearer the target than kNear.
  void MoveImage();

  void Start() override;
};
