// level60.h: level 60, wipe the dust off: every wipe over the old photo thins the dust until it is gone
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level60 : public LevelBase {
 public:
  mv::Ref<mv::GameObject> clearObj;  // the dust to wipe; carries an image and a label
  mv::Ref<mv::Button> sBtn;          // a decoy: it does nothing for the player
  float curColor = 255;              // clearObj's remaining opacity in 0–255 units

  void OnClickSBtn();
  // One wipe of the dust, shown on it every time; the 46th passes. The template binds it to
  // dragging over the dust.
  void ClearColor();

 private:
  // One way: the level has passed. Wipes after that only fade, so the progress moves once.
  bool isPass = false;
};
