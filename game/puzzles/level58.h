// level58.h: level 58, the hen's hidden chicks: hold her until two more show, then type the count, 7
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
class InputField;
}  // namespace mv

class Level58 : public LevelBase {
 public:
  static constexpr int kAnswer = 7;
  // A hold shows the chicks on the first frame after this many counted ones (the 102nd).
  static constexpr int kHoldFrames = 101;

  mv::Ref<mv::InputField> inptField;
  mv::Ref<mv::Button> surBtn;
  mv::Ref<mv::GameObject> xiaoJi01, xiaoJi02;  // the chicks under her wings; hidden at the start
  int index = 0;        // frames counted since the last press
  bool isOver = false;  // the chicks have been shown; for good
  bool isDown = false;  // the pointer is held on the hen

  // Pointer-down and pointer-up on the hen (bound in the template).
  void OnClickDown();
  void OnClickUp() { isDown = false; }
  // One frame of a hold: counts, and shows the chicks once the hold is long enough.
  void LongOnClick();
  // Passes on the number 7 once the chicks have shown; before that, or on anything else, an error.
  void OnClickSure();

  void Start() override;
  void Update() override;
};
