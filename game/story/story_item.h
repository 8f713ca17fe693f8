// story_item.h: one chapter entry of the story screen: its name, level buttons and diary button
#pragma once
#include <map>
#include <vector>

#include "engine/core/object.h"
#include "game/shell/data_table.h"

namespace mv {
class Button;
class Label;
}  // namespace mv
class StoryLvItem;

class StoryItem : public mv::Component {
 public:
  // Set by the template.
  mv::Ref<mv::Label> storyName;
  mv::Ref<mv::GameObject> levelObj;  // the level button template, hidden once this runs
  mv::Ref<mv::GameObject> content;   // parent of the level buttons
  mv::Ref<mv::Button> diaryBtn;
  mv::Ref<mv::GameObject> diaryLock;  // over the diary button; takes its taps while shown

  Framework::Data::StoryPtr curStory;
  std::map<int, mv::Ref<StoryLvItem>> levelObjs;  // level id → its button, reused on a refresh

  // Fills the entry; the diary stays locked until the chapter's last level is passed.
  void InitItem(const Framework::Data::StoryPtr& story, const std::vector<Framework::Data::LevelPtr>& levels);
  void DiaryState(bool isLock);
  void OnClickDiary();
  // A tap on the diary's lock: says which level unlocks it.
  void OnClickDiaryLocked();

  void Start() override;

 private:
  int lastLevelId_ = 0;  // the chapter's last level, which unlocks its diary
};
