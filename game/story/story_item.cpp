// story_item.cpp: filling a chapter entry and opening its diary
#include "game/story/story_item.h"

#include <string>

#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/shell/ui_manager.h"
#include "game/level/lock_texts.h"
#include "game/story/diary_ui.h"
#include "game/story/story_lv_item.h"

// Fills one chapter entry with its name, its level buttons and the state of its diary lock, and
// opens the diary on a tap. InitItem may run again as a refresh: levelObjs keeps the button of
// each level id, so clones are made only for new ids. The lock depends on the last level in the
// list, whose id is kept for the text shown when the locked diary is tapped.
MV_COMPONENT(StoryItem, Component) {
  MV_FIELD(storyName);
  MV_FIELD(levelObj);
  MV_FIELD(content);
  MV_CLICK(diaryBtn, OnClickDiary);
  MV_FIELD(diaryLock);
  MV_METHOD(OnClickDiary);
}

void StoryItem::Start() {
  if (levelObj) levelObj->SetActive(false);
  if (auto* cover = diaryLock ? diaryLock->GetComponent<mv::Button>() : nullptr)
    cover->AddListener(this, &StoryItem::OnClickDiaryLocked);
}

void StoryItem::OnClickDiaryLocked() {
  UIManager::Screens().ShowError(lastLevelId_ > 0 ? LockedDiaryText(lastLevelId_) : NO_LEVELS_DIARY_TEXT);
}

void StoryItem::InitItem(const Framework::Data::StoryPtr& story, const std::vector<Framework::Data::LevelPtr>& levels) {
  int passed = LevelManager::Instance()->PassLevel();
  // A chapter without levels keeps its diary locked.
  lastLevelId_ = levels.empty() || !levels.back() ? 0 : levels.back()->GetId();
  // With a last level of 5, a PassLevel() of 4 gives 4 < 5 and the lock stays; at 5 it goes.
  DiaryState(levels.empty() || !levels.back() || passed < levels.back()->GetId());
  curStory = story;
  if (storyName && story) storyName->SetText(story->name.value_or(""));
  if (!levelObj || !content) return;
  for (const auto& level : levels) {
    if (!level) continue;
    int id = level->GetId();
    StoryLvItem* item = nullptr;
    if (auto it = levelObjs.find(id); it != levelObjs.end()) item = it->second.get();
    if (!item) {
      mv::GameObject* clone = mv::Instantiate(levelObj.get(), content.get());
      clone->SetLocalEulerAngles({0, 0, 0});
      clone->SetLocalPosition({0, 0, 0});
      clone->SetLocalScale({1, 1, 1});
      // Scripts tap a level by this name.
      clone->name = "Level" + std::to_string(id) + "Btn";
      item = clone->GetComponent<StoryLvItem>();
      if (!item) {
        mv::LogError("StoryItem: the level button template has no StoryLvItem");
        mv::GameObject::Destroy(clone);
        return;
      }
      levelObjs[id] = item;
    }
    // The template may already be hidden when it is cloned, so the button is switched on
    // explicitly.
    item->gameObject()->SetActive(true);
    item->InitItem(level);
  }
}

void StoryItem::DiaryState(bool isLock) {
  if (diaryLock) diaryLock->SetActive(isLock);
}

void StoryItem::OnClickDiary() {
  if (!curStory) return;
  Framework::Data::StoryPtr story = curStory;
  auto* diary = dynamic_cast<DiaryUI*>(UIManager::Screens().OpenUI(UIScreenEnum::DiaryUI));
  if (!diary) {
    mv::LogError("StoryItem: the diary screen did not open");
    return;
  }
  // This sets initialised_, so if the diary's own Start runs later it returns early and leaves the
  // back button leading to the story screen, not the main one.
  diary->InitDiary(story);
}
