// story_lv_item.h: one level button of a story chapter, with its lock and grey covers
#pragma once
#include "engine/core/object.h"
#include "game/shell/data_table.h"

namespace mv {
class Button;
class Label;
}  // namespace mv

class StoryLvItem : public mv::Component {
 public:
  // Set by the template. The grey cover sits above the button and takes its taps.
  mv::Ref<mv::Button> lvBtn;
  mv::Ref<mv::Label> lvNum;
  mv::Ref<mv::GameObject> lvLock;
  mv::Ref<mv::GameObject> lvGray;
  mv::Ref<mv::GameObject> lvNext;  // the mark of the level to play now


  Framework::Data::LevelPtr curLevel;

  // Passed: no cover; the next level: its play mark, no lock, since it is open to play;
  // any later one: lock and grey cover.
  void InitItem(const Framework::Data::LevelPtr& level);
  // Opens the level screen with this level, whatever the covers show.
  void OnClickLevel();
  // A tap on the grey cover: says which level unlocks this one.
  void OnClickLocked();

  void Start() override;
};
