// level08.h: level 8, number tags placed on items in turn; the third must sit on item 3
#pragma once
#include <vector>

#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level8 : public LevelBase {
 public:
  static constexpr int kTagsBeforeClear = 4;  // the tap after the fourth tag removes them all
  static constexpr int kPassTags = 3;

  mv::Ref<mv::GameObject> TargetObj;  // template of a number tag, with a label inside
  mv::Ref<mv::Button> PassLevelButton;
  std::vector<mv::Ref<mv::GameObject>> textObjs;  // the tags placed, in order
  int index = 0;                                  // tags placed
  bool IsPassLevel = false;                       // the latest tag's number is its item's name

  // Places the next tag under `tagPos` of the item `ButtonObj`, or after the fourth clears all.
  void CreateTarget(mv::GameObject* ButtonObj, mv::GameObject* tagPos);
  // Passes with exactly three tags, the third on the item named 3.
  void OverOnclick();

 private:
  void ClearTags();
};
