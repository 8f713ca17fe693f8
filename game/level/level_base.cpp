// level_base.cpp: what every level does to pass, to restart and to report a wrong move
#include "game/level/level_base.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/time/coroutine.h"
#include "engine/ui/button.h"
#include "game/level/level_ui.h"
#include "game/level/result_ui.h"
#include "game/shell/music_manager.h"
#include "game/shell/ui_manager.h"

MV_COMPONENT(LevelBase, Component) {
  MV_METHOD(RestLevel);
  MV_METHOD(PassLevel);
  MV_METHOD(Error);
}

namespace {
// The level screen this level lies in, if it is still open.
LevelUI* OwningScreen(const LevelBase& level) {
  return level.gameObject() ? level.gameObject()->GetComponentInParent<LevelUI>() : nullptr;
}
}  // namespace

void LevelBase::RestLevel() {
  // Keep the record: this object dies with the screen at the end of the frame.
  Framework::Data::LevelPtr level = curLevel;
  auto* screen = dynamic_cast<LevelUI*>(UIManager::Screens().OpenUI(UIScreenEnum::LevelUI));
  if (screen && level) screen->InitLevel(level);
}

void LevelBase::PassLevel() {
  if (LevelUI* screen = OwningScreen(*this)) screen->isRun = false;
  Framework::Data::LevelPtr level = curLevel;
  auto* result = dynamic_cast<ResultUI*>(UIManager::Screens().OpenUI(UIScreenEnum::ResultUI));
  if (!result) return;
  if (level) result->InitResult(level);
  else mv::LogError("PassLevel: the level has no record; no progress recorded");
}

void LevelBase::Error(const std::string& error) {
  if (MusicManager::Instance) MusicManager::Instance->PlaySound(MusicManager::Instance->ErrorClip);
  UIManager::Screens().ShowError(error);
}

void LevelBase::PassAfter(double seconds) { PassAfter(Pause(seconds)); }

void LevelBase::PassAfter(mv::Coroutine ending) {
  if (passDecided) return;
  passDecided = true;
  if (LevelUI* screen = OwningScreen(*this)) screen->DecideOutcome();
  mv::CoroutineId id = mv::StartCoroutine(this, std::move(ending));
  // Started after the ending, so it looks in the same frame the ending finishes.
  mv::StartCoroutine(this, PassWhenEnded(id));
}

mv::Coroutine LevelBase::Pause(double seconds) { co_await mv::WaitForSeconds{seconds}; }

mv::Coroutine LevelBase::PassWhenEnded(mv::CoroutineId ending) {
  while (mv::CoroutineRunning(ending)) co_await mv::NextFrame{};
  PassLevel();
}

double LevelBase::LevelTime() const {
  LevelUI* screen = OwningScreen(*this);
  return screen ? screen->LevelTime() : mv::Time::time;
}
