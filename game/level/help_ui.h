// help_ui.h: the hint panel inside the level screen's template
#pragma once
#include <string>

#include "engine/core/object.h"
#include "game/shell/ui_base.h"

namespace mv {
class Button;
class Label;
}  // namespace mv
class LevelUI;

class HelpUI : public UIBase {
 public:
  mv::Ref<mv::Label> helpText;
  mv::Ref<mv::Button> backBtn;
  mv::Ref<LevelUI> levelUi;

  void InitUI(const std::string& helpStr, LevelUI* lvUi);
  // Hides the panel and resumes the level screen's countdown.
  void BackEvent();

};
