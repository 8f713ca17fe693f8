// level33.h: level 33, a code word typed in: four pictures, the first letter of each one's pinyin
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
class InputField;
}  // namespace mv

class Level33 : public LevelBase {
 public:
  static constexpr const char* kAnswer = "edxg";  // compared ignoring case, spaces count

  mv::Ref<mv::Button> Button_Answer;
  mv::Ref<mv::InputField> Input_Text;

  // Passes on the code word; anything else changes nothing and says nothing.
  void OnClick_Answer();
};
