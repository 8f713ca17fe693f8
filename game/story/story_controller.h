// story_controller.h: the chapter list of the story screen, built from the story and level tables
#pragma once
#include <map>

#include "engine/core/object.h"
#include "game/shell/data_table.h"

class StoryItem;

class StoryController : public mv::Component {
 public:
  // Set by the template.
  mv::Ref<mv::GameObject> itemObj;  // the chapter entry template
  mv::Ref<mv::GameObject> content;  // parent of the entries

  Framework::Data::OrderedMap<int, Framework::Data::StoryPtr> storyData;
  std::map<int, mv::Ref<StoryItem>> storyObjs;  // story key → its entry, reused on a rebuild

  // Builds or refreshes one entry per chapter, in the order of the story table.
  void InitStory();
};
