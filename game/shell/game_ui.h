// game_ui.h: a screen with one button back to the main menu (nothing opens it), and BasePass
#pragma once
#include "engine/ui/button.h"
#include "game/shell/ui_base.h"

class GameUI : public UIBase {
 public:
  mv::Ref<mv::Button> button;

  void Start() override;
  void OnClick();
};

// A marker component without fields or behaviour.
class BasePass : public mv::Component {};
