// main_ui.h: the main menu: brick moving, level select, the diary and the passed-level count
#pragma once
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/shell/ui_base.h"

class MainUI : public UIBase {
 public:
  mv::Ref<mv::Button> StartGame;
  mv::Ref<mv::Button> ChooseLevel;
  mv::Ref<mv::Button> ContactMe;
  mv::Ref<mv::Button> LoveDiary;
  mv::Ref<mv::Label> CurrentLevel;

  void Start() override;
  // Shows "已过：N关" for the passed-level count.
  void OpenUI() override;
  void CloseUI() override {}
  void OnStartGame();
  void OnChooseLevel();
  void OnContactMe() {}
  void OnLoveDiary();
};
