// result_ui.h: the screen after a solved level: success sound, result text, progress, next
#pragma once
#include "engine/core/object.h"
#include "game/shell/data_table.h"
#include "game/shell/ui_base.h"

namespace mv {
class Button;
class Label;
}  // namespace mv

class ResultUI : public UIBase {
 public:
  mv::Ref<mv::Button> NexButton;
  mv::Ref<mv::Button> LastButton;  // does nothing
  mv::Ref<mv::Button> RestartButton;
  mv::Ref<mv::GameObject> CenterObj;
  mv::Ref<mv::Label> WinText;
  Framework::Data::LevelPtr curLevel;

  void OpenUI() override;  // plays the success sound
  // Shows the record's result text and applies the progress step.
  void InitResult(const Framework::Data::LevelTemplate& level);
  void InitResult(Framework::Data::LevelPtr level);
  // nextId 0 → story chapters, 100 → tea shop, n → level n (no video here).
  void NextLevel();
  void LastLevel() {}
  void RestartLevel();

};
