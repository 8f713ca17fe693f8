// story_controller.cpp: building the chapter entries
#include "game/story/story_controller.h"

#include <string>

#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "game/shell/data_manager.h"
#include "game/story/story_item.h"

// Builds the chapter list by cloning an entry template for each row of the story table and filling
// it with that chapter's levels. InitStory can run again: storyObjs remembers the entry of each
// story key, so a refresh refills the old entries and clones only for new keys.
MV_COMPONENT(StoryController, Component) {
  MV_FIELD(itemObj);
  MV_FIELD(content);
  MV_METHOD(InitStory);
}

void StoryController::InitStory() {
  if (!itemObj || !content) {
    mv::LogError("StoryController: the entry template or its parent is not set");
    return;
  }
  itemObj->SetActive(false);
  DataManager* data = DataManager::Instance();
  storyData = data->GetStoryData();
  for (const auto& [key, story] : storyData) {
    StoryItem* item = nullptr;
    if (auto it = storyObjs.find(key); it != storyObjs.end()) item = it->second.get();
    if (!item) {
      mv::GameObject* clone = mv::Instantiate(itemObj.get(), content.get());
      clone->SetLocalEulerAngles({0, 0, 0});
      clone->SetLocalPosition({0, 0, 0});
      clone->SetLocalScale({1, 1, 1});
      clone->name = "Story" + std::to_string(key);
      item = clone->GetComponent<StoryItem>();
      if (!item) {
        // The clones share one template, so the rest would fail the same way and the build stops
        // here.
        mv::LogError("StoryController: the entry template has no StoryItem");
        mv::GameObject::Destroy(clone);
        return;
      }
      // Stored only once its StoryItem is found, so a failed clone does not enter the map.
      storyObjs[key] = item;
    }
    item->gameObject()->SetActive(true);
    // A chapter without levels is logged by the lookup and shown without buttons.
    auto levels = data->GetLevelListByStory(story ? Framework::Data::FieldInt(story->id) : key);
    item->InitItem(story, levels.value_or(std::vector<Framework::Data::LevelPtr>{}));
  }
}
