// level03.h: level 3, look at her profile first, then pick the answer that matches it
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level3 : public LevelBase {
 public:
  mv::Ref<mv::Button> IconButton1, IconButton2, IconButton3, IconButton4;
  mv::Ref<mv::Button> ResultButton1, ResultButton2, ResultButton3, ResultButton4;
  mv::Ref<mv::Button> RightButton;
  mv::Ref<mv::GameObject> info;  // her profile card; hidden when the level starts

  void RightAnswer() { PassLevel(); }
  // One way: nothing hides the card again.
  void ShowGirlInfo();
  void DefeatedAnswer() { Error(""); }
  void Start() override;
};
