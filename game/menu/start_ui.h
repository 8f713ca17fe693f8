// start_ui.h: the start screen: one button into the tea shop or the story chapters
#pragma once
#include "engine/ui/button.h"
#include "game/shell/ui_base.h"

class StartUI : public UIBase {
 public:
  static inline const std::string FIRST_LUNCH_KEY = "FirstLunch";

  mv::Ref<mv::Button> StartBtn;

  void Start() override;
  // Tea shop on the very first press and once every level is passed; story chapters otherwise.
  void OnClickStart();
};
