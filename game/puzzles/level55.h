// level55.h: level 55, what to wear for the proposal: only the suit is right
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level55 : public LevelBase {
 public:
  mv::Ref<mv::Button> yfBtn01;                             // the right clothes
  mv::Ref<mv::Button> yfBtn02, yfBtn03, yfBtn04, yfBtn05;  // wrong ones

  void OnclickRight() { PassLevel(); }
  void OnClickError() { Error(""); }
};
