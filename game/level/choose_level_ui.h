// choose_level_ui.h: the level select screen: a grid of all levels, locked beyond the next one
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "game/shell/ui_base.h"

namespace mv {
class Button;
}
class LevelItem;

class ChooseLevelUI : public UIBase {
 public:
  // Set by the template.
  mv::Ref<mv::GameObject> LevelItem;  // the item template, hidden in the screen
  mv::Ref<mv::GameObject> Content;    // the grid that holds the items
  mv::Ref<mv::Button> ReturnButton;

  std::vector<mv::Ref<::LevelItem>> Levels;  // in level order

  // Clones one item per level under Content, then refreshes them.
  void CreateLevel();
  // Level i + 1 is playable up to one beyond the passed-level count.
  void RefushIChooseUI();
  void OpenUI() override;
  void CloseUI() override;
  void ReturnMainUI();

  void Start() override;
};
