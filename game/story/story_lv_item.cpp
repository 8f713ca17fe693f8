// story_lv_item.cpp: a chapter's level button: its covers and starting its level
#include "game/story/story_lv_item.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/level/level_ui.h"
#include "game/shell/ui_manager.h"
#include "game/level/lock_texts.h"

MV_COMPONENT(StoryLvItem, Component) {
  MV_CLICK(lvBtn, OnClickLevel);
  MV_FIELD(lvNum);
  MV_FIELD(lvLock);
  MV_FIELD(lvGray);
  MV_FIELD(lvNext);
  MV_METHOD(OnClickLevel);
  MV_METHOD(OnClickLocked);
}

void StoryLvItem::Start() {
  if (auto* cover = lvGray ? lvGray->GetComponent<mv::Button>() : nullptr)
    cover->AddListener(this, &StoryLvItem::OnClickLocked);
}

void StoryLvItem::OnClickLocked() {
  if (!curLevel) return;
  UIManager::Screens().ShowError(LockedLevelText(curLevel->GetId()));
}

void StoryLvItem::InitItem(const Framework::Data::LevelPtr& level) {
  curLevel = level;
  if (!level) return;
  int passed = LevelManager::Instance()->PassLevel();
  int id = level->GetId();
  bool next = id == passed + 1;
  if (passed < id) {
    if (lvLock) lvLock->SetActive(!next);
    if (lvGray) lvGray->SetActive(!next);
  } else if (lvLock) {
    // A passed level keeps the grey cover as the template has it.
    lvLock->SetActive(false);
  }
  if (lvNext) lvNext->SetActive(next);
  if (lvNum) lvNum->SetText(level->id.value_or(""));
}

void StoryLvItem::OnClickLevel() {
  if (!curLevel) return;
  // The record outlives this button, which closes with the story screen.
  Framework::Data::LevelPtr level = curLevel;
  auto* ui = dynamic_cast<LevelUI*>(UIManager::Screens().OpenUI(UIScreenEnum::LevelUI));
  if (!ui) {
    mv::LogError("StoryLvItem: the level screen did not open");
    return;
  }
  ui->InitLevel(level);
}
