// level02.h: level 2, pick her name among four: only Yang is right
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level2 : public LevelBase {
 public:
  mv::Ref<mv::Button> YangButton;
  mv::Ref<mv::Button> ZhaoButton;
  mv::Ref<mv::Button> QianButton;
  mv::Ref<mv::Button> SunButton;

  void RightAnswer() { PassLevel(); }
  void DefeatedAnswer() { Error(""); }
};
