// level26_item.h: one box of level 26: its button opens its cap and closes all the others
#pragma once
#include "engine/core/object.h"

namespace mv {
class Button;
}
class Level26;

class Level26Item : public mv::Component {
 public:
  mv::Ref<mv::Button> ItemButton;
  mv::Ref<mv::GameObject> ItemCap;
  float OpenAngle = -30;  // the cap's z angle when open
  mv::Ref<Level26> level26;  // found among the box's ancestors
  int ItemID = 0;

  // Opening the open box again closes all caps and opens it anew.
  void OnClickItem();
  void Start() override;
};
