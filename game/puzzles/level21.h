// level21.h: level 21, 送命题: tick the options that keep you alive, then confirm
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level21 : public LevelBase {
 public:
  mv::Ref<mv::Button> Button01, Button02, Button03;
  // The tick mark of each option; hidden when the level starts.
  mv::Ref<mv::GameObject> chooseImage01, chooseImage02, chooseImage03;
  mv::Ref<mv::Button> ButtonResult;
  int choose01 = 0, choose02 = 0, choose03 = 0;  // 1 while the option is ticked

  void Choose01() { Toggle(choose01, chooseImage01); }
  void Choose02() { Toggle(choose02, chooseImage02); }
  void Choose03() { Toggle(choose03, chooseImage03); }
  // Option 1 must be ticked; options 2 and 3 contradict each other, so not both.
  void GetYouChoose();

  void Start() override;

 private:
  static void Toggle(int& chosen, const mv::Ref<mv::GameObject>& mark);
};
