// level07.h: level 7, a dinner: the main button first opens the menu, then pays the bill
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
class Label;
}  // namespace mv

class Level7 : public LevelBase {
 public:
  mv::Ref<mv::Button> buttonLevel;
  mv::Ref<mv::Label> LevelText;  // the main button's caption; reads "买单" once the menu opened
  mv::Ref<mv::Button> CloseMeun;
  mv::Ref<mv::GameObject> obj;   // the menu; hidden when the level starts
  bool isPass = false;           // the menu has been opened

  // The first click opens the menu; every later one pays and passes, menu open or not.
  void OnPassLevel();
  // Hides the menu; the bill stays due.
  void CloseMenuObj();
  void Start() override;
};
