// ui_base.h: the base of every screen component
#pragma once
#include "engine/core/object.h"
#include "game/shell/ui_screen.h"

class UIBase : public mv::Component {
 public:
  // The value the screen was opened under; written by UIManager::OpenUI.
  UIScreenEnum uiScreenName = UIScreenEnum::MainUI;

  // Runs each time the screen is opened, before its Start: refresh from saved state here.
  virtual void OpenUI() {}
  // Runs before the screen is destroyed by CloseAllUI.
  virtual void CloseUI() {}
};
