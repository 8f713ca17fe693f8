// level_item.h: one item of the level select grid: its number, lock and colour
#pragma once
#include "engine/core/object.h"

namespace mv {
class Button;
class Image;
class Label;
}  // namespace mv

class LevelItem : public mv::Component {
 public:
  // Set by the template.
  mv::Ref<mv::Label> LevelNum;
  mv::Ref<mv::GameObject> LevelLock;
  mv::Ref<mv::Image> LevelBack;
  mv::Color DarkColor{0.5f, 0.5f, 0.5f, 1};
  mv::Color LightColor{1, 1, 1, 1};
  mv::Ref<mv::Button> LevelButton;

  int LevelId = 0;

  // isOnLock true: the level is playable (number, light colour, a press starts it);
  // otherwise the lock on the dark colour, and a press does nothing.
  void InitItem(int Num, bool isOnLock);
  // Stores the level as the chosen one and opens the level screen, which starts it.
  void ChooseLevel();
  // A tap on a locked item: says which level unlocks it.
  void TellLocked();
};
