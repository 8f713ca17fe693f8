// diary_ui.cpp: filling the diary page, its video and its way back
#include "game/story/diary_ui.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/shell/data_manager.h"
#include "game/shell/ui_manager.h"
#include "game/tea/free_video.h"

MV_COMPONENT(DiaryUI, UIBase) {
  MV_FIELD(titleText);
  MV_FIELD(contentText);
  MV_FIELD(backBtn);
  MV_METHOD(OnClickBack);
  MV_METHOD(OnClickBackMain);
}

void DiaryUI::InitDiary(const Framework::Data::StoryPtr& story) {
  initialised_ = true;
  // Wired once, so a second InitDiary does not open the story screen twice.
  if (backBtn && !backWired_) {
    backWired_ = true;
    backBtn->AddListener(this, &DiaryUI::OnClickBack);
  }
  FillPage(story);
}

void DiaryUI::FillPage(const Framework::Data::StoryPtr& story) {
  if (!story) return;
  if (titleText) titleText->SetText(story->title.value_or(""));
  if (contentText) contentText->SetText(story->content.value_or(""));
  // Not asked for by a tap: without a video to show the page simply opens.
  if (Framework::Data::FieldInt(story->id) > 1) FreeVideo::Play();
}

void DiaryUI::Start() {
  if (initialised_) return;
  // Opened without a chapter (the main screen does so): the latest unlocked diary, or a note.
  initialised_ = true;
  if (backBtn && !backWired_) {
    backWired_ = true;
    backBtn->AddListener(this, &DiaryUI::OnClickBackMain);
  }
  if (Framework::Data::StoryPtr story = LatestUnlockedStory()) {
    FillPage(story);
  } else {
    if (titleText) titleText->SetText(kNoDiaryTitle);
    if (contentText) contentText->SetText(kNoDiaryText);
  }
}

Framework::Data::StoryPtr DiaryUI::LatestUnlockedStory() {
  DataManager* data = DataManager::Instance();
  int passed = LevelManager::Instance()->PassLevel();
  Framework::Data::StoryPtr latest;
  for (const auto& [key, story] : data->GetStoryData()) {
    if (!story) continue;
    auto levels = data->GetLevelListByStory(Framework::Data::FieldInt(story->id));
    if (!levels || levels->empty() || !levels->back()) continue;
    // The same rule as the chapter's diary lock on the story screen.
    if (passed >= levels->back()->GetId()) latest = story;
  }
  return latest;
}

void DiaryUI::OnClickBack() {
  UIManager::Screens().OpenUI(UIScreenEnum::StoryUI);
}

void DiaryUI::OnClickBackMain() {
  UIManager::Screens().OpenUI(UIScreenEnum::MainUI);
}
