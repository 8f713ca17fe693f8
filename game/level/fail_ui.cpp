// fail_ui.cpp: the fail screen: retry with the hint at once, plain retry after two seconds
#include "game/level/fail_ui.h"

#include "engine/core/registration.h"
#include "engine/time/coroutine.h"
#include "engine/ui/button.h"
#include "game/level/level_manager.h"
#include "game/level/level_ui.h"
#include "game/shell/data_manager.h"
#include "game/shell/ui_manager.h"

MV_COMPONENT(FailUI, UIBase) {
  MV_CLICK(HitButton, HitLevel);
  MV_CLICK(RestartButton, RestartLevel);
  MV_METHOD(HitLevel);
  MV_METHOD(RestartLevel);
}

void FailUI::Start() {
  if (RestartButton) RestartButton->gameObject()->SetActive(false);
  mv::StartCoroutine(this, ShowRestartBtn());
}

mv::Coroutine FailUI::ShowRestartBtn() {
  co_await mv::WaitForSeconds{kRestartDelay};
  if (RestartButton) RestartButton->gameObject()->SetActive(true);
}

namespace {
// A level screen for `level`; without a record, the level stored as current.
LevelUI* OpenLevel(Framework::Data::LevelPtr level) {
  if (!level) level = DataManager::Instance()->GetLevelById(LevelManager::Instance()->CurrentLevelId());
  auto* screen = dynamic_cast<LevelUI*>(UIManager::Screens().OpenUI(UIScreenEnum::LevelUI));
  if (screen && level) screen->InitLevel(level);
  return screen;
}
}  // namespace

void FailUI::HitLevel() {
  Framework::Data::LevelPtr level = curLevel;
  if (LevelUI* screen = OpenLevel(level)) screen->HintEvent();
}

void FailUI::RestartLevel() { OpenLevel(curLevel); }
