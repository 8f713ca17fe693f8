// level04.h: level 4, a ticking clock whose minute hand the player turns by dragging sideways
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
class Coroutine;
struct CoroutineId;
}  // namespace mv

class Level4 : public LevelBase {
 public:
  // The mark: the minute hand's angle strictly between 357° and 360°.
  static constexpr float kMarkWindow = 3;

  mv::Ref<mv::GameObject> secondIndex;
  mv::Ref<mv::GameObject> minuteIndex;
  mv::Ref<mv::GameObject> overObj;  // shown once the minute hand reaches the mark
  mv::Ref<mv::Button> PassLevelButton;
  mv::Vec2 FirstPos;  // pointer position of the previous frame while held

  void OnPassLevel() { PassLevel(); }
  // Shows overObj when the minute hand's angle a has 360 − a < 3 (0° itself does not count).
  void CheckMark();

  void Start() override;
  void Update() override;

 private:
  mv::Coroutine StartClick();
};
