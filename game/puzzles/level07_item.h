// level07_item.h: one dish of level 7's menu: tapping it puts a mark on it
#pragma once
#include "engine/core/object.h"

namespace mv {
class Button;
}

class Level7Item : public mv::Component {
 public:
  mv::Ref<mv::Button> ItemButon;    // the button on the dish's own object
  mv::Ref<mv::GameObject> PointObj; // the child "Image/point", the mark; hidden at first

  // Shows the mark for good; marks play no part in passing.
  void OnClickItem();
  void Start() override;
};
