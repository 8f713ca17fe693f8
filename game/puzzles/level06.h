// level06.h: level 6, the right button lies hidden under a tree the player drags aside
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level6 : public LevelBase {
 public:
  mv::Ref<mv::Button> button01, button02, button03, button04;  // the wrong places to look
  mv::Ref<mv::Button> button05;                                // the right one, under the tree
  mv::Ref<mv::GameObject> TreeObj;

  void LoseLevel() { Error(""); }
  // Passes wherever the tree stands; the template hides the button under it.
  void WinLevel() { PassLevel(); }
  // Puts the tree under the pointer; the template binds it to dragging the tree.
  void TreeMove();
};
