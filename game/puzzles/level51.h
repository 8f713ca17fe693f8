// level51.h: level 51, the gift hidden where she cannot look: dragged up above the wardrobe
#pragma once
#include "game/level/level_base.h"

class Level51 : public LevelBase {
 public:
  mv::Ref<mv::GameObject> Item01;     // the gift the player drags
  mv::Ref<mv::GameObject> Item02;     // the wardrobe; tapping it is wrong
  mv::Ref<mv::GameObject> targetPos;  // its local y is where the gift comes to rest on top

  // Drag step; the template binds it to dragging the gift.
  void MoveItem();
  // Tap on the wardrobe.
  void OnClickItem2() { Error(""); }
  // Release of the gift: higher than the wardrobe settles it on top and passes; anything else is
  // an error and the gift stays where it was dropped.
  void MoveUp();
};
