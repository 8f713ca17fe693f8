// level26.h: level 26, a row of boxes opened one at a time; the crease smooths only while box 3 is open
#pragma once
#include <vector>

#include "game/level/level_base.h"

class Level26 : public LevelBase {
 public:
  static constexpr int kCreaseBox = 3;     // the box the dress lies in

  std::vector<mv::Ref<mv::GameObject>> CapList;  // the caps of all boxes
  mv::Ref<mv::GameObject> Plication;             // the crease
  int CurrentId = 0;                             // the box opened last
  mv::Ref<mv::GameObject> Rec;  // the hand under the finger while the pointer is held
  float color = 255;            // the crease's opacity

  void CloseAllCap();
  // One rubbing step; the template binds it to dragging over the crease. Steps with another box
  // open neither count nor reset the count.
  void ClearPlication();

  void Start() override;
  void Update() override;
};
