// placeholder_ui.h: a stand-in screen (its name and a way back to the main menu)
#pragma once
#include "engine/ui/button.h"
#include "game/shell/ui_base.h"

class PlaceholderUI : public UIBase {
 public:
  mv::Ref<mv::Button> backBtn;

  void Start() override;
  void OnBack();
};
