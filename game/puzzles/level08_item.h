// level08_item.h: one item of level 8 that takes number tags; its object's name is its number
#pragma once
#include "engine/core/object.h"

namespace mv {
class Button;
}
class Level8;

class Level8Item : public mv::Component {
 public:
  // Shown objects in the "point" subtree (itself included) at which the item takes no more tags.
  static constexpr int kFullAt = 4;

  mv::Ref<mv::Button> TextButton;  // the button on the item's own object
  mv::Ref<Level8> level8;          // the level, among the item's ancestors
  mv::Ref<mv::GameObject> point;   // the child "point" the tags go under

  // A tap: asks the level for the next tag here, unless the item is full.
  void GetTextButtonInfo();
  void Start() override;
};
