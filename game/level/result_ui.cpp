// result_ui.cpp: the result screen: success sound, result text, the progress step, navigation
#include "game/level/result_ui.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/level/level_ui.h"
#include "game/shell/data_manager.h"
#include "game/shell/music_manager.h"
#include "game/shell/ui_manager.h"

using Framework::Data::LevelPtr;

MV_COMPONENT(ResultUI, UIBase) {
  MV_CLICK(NexButton, NextLevel);
  MV_CLICK(LastButton, LastLevel);
  MV_CLICK(RestartButton, RestartLevel);
  MV_FIELD(CenterObj);
  MV_FIELD(WinText);
  MV_METHOD(NextLevel);
  MV_METHOD(LastLevel);
  MV_METHOD(RestartLevel);
}

void ResultUI::OpenUI() {
  if (MusicManager::Instance) MusicManager::Instance->PlaySound(MusicManager::Instance->RightClip);
}

// Copies the caller's record into one this screen owns, so the caller's may go away while the
// buttons still need it, then takes the same path as the shared form.
void ResultUI::InitResult(const Framework::Data::LevelTemplate& level) {
  InitResult(std::make_shared<const Framework::Data::LevelTemplate>(level));
}

void ResultUI::InitResult(LevelPtr level) {
  // Null leaves the text and curLevel as they were and applies no progress step; with no record
  // set, the next and restart buttons do nothing.
  if (!level) return;
  curLevel = std::move(level);
  // A record without a result text empties the label instead of leaving the earlier words on it.
  if (WinText) WinText->SetText(curLevel->result.value_or(""));
  LevelManager::ApplyProgressStep(*curLevel);
}

void ResultUI::NextLevel() {
  if (!curLevel) return;
  UIManager& ui = UIManager::Screens();
  // Read before OpenUI: this screen is closed by it (and gone at the end of the frame).
  LevelPtr level = curLevel;
  // ScreenAfter is asked first, because some ids stand for a screen and not a level: 100 opens the
  // tea shop, while 7, if it maps to no screen, is looked up as a level.
  int n = level->GetNextId();
  if (auto screen = LevelManager::ScreenAfter(n)) {
    ui.OpenUI(*screen);
  } else {
    LevelPtr next = DataManager::Instance()->GetLevelById(n);
    // Checked before the level screen opens, so an unknown id never leaves the player on a level
    // screen with no level.
    if (!next) {
      mv::LogError("ResultUI.NextLevel: nextId " + std::to_string(n) + " names no level; opening the story chapters");
      ui.OpenUI(UIScreenEnum::StoryUI);
      return;
    }
    if (auto* screen = dynamic_cast<LevelUI*>(ui.OpenUI(UIScreenEnum::LevelUI))) screen->InitLevel(next);
  }
}

void ResultUI::RestartLevel() {
  if (!curLevel) return;
  UIManager& ui = UIManager::Screens();
  // Held here for the same reason as in NextLevel. Restarting does not take back the progress step
  // that InitResult applied.
  LevelPtr level = curLevel;
  if (auto* screen = dynamic_cast<LevelUI*>(ui.OpenUI(UIScreenEnum::LevelUI))) screen->InitLevel(level);
}
