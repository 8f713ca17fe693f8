// fail_ui.h: the screen after the countdown ran out: retry with a hint, or retry after 2 s
#pragma once
#include "engine/core/object.h"
#include "game/shell/data_table.h"
#include "game/shell/ui_base.h"

namespace mv {
class Button;
class Coroutine;
struct CoroutineId;
}  // namespace mv

class FailUI : public UIBase {
 public:
  static constexpr double kRestartDelay = 2;

  mv::Ref<mv::Button> HitButton;
  mv::Ref<mv::Button> RestartButton;  // hidden for the first 2 seconds
  // The failed level's record; the level screen sets it right after opening this screen.
  Framework::Data::LevelPtr curLevel;

  void InitFailUI(Framework::Data::LevelPtr level) { curLevel = std::move(level); }
  // The level again, paused, with a rewarded video asked for its hint.
  void HitLevel();
  void RestartLevel();

  void Start() override;

 private:
  mv::Coroutine ShowRestartBtn();
};
