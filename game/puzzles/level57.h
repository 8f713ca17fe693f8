// level57.h: level 57, 数一数: a strawberry teaser whose answer, 5, is typed in
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
class InputField;
}  // namespace mv

class Level57 : public LevelBase {
 public:
  static constexpr int kAnswer = 5;

  mv::Ref<mv::InputField> inptField;
  mv::Ref<mv::Button> surBtn;

  // Passes when the text reads as the number 5 (spaces around it, a sign or leading zeros are
  // fine); any other number, an empty field or words err, and the text stays as typed.
  void OnClickSure();
};
