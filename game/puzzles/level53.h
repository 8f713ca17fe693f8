// level53.h: level 53, her riddle "you on my heart": of four characters only 您 is right
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level53 : public LevelBase {
 public:
  mv::Ref<mv::Button> ziBtn01, ziBtn02, ziBtn03, ziBtn04;  // 02 is the right one

  void OnClickRight() { PassLevel(); }
  void OnClickError() { Error(""); }
};
