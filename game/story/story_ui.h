// story_ui.h: the story screen: the chapter list, the way back to the tea shop and the shop
#pragma once
#include "engine/core/object.h"
#include "game/shell/ui_base.h"

namespace mv {
class Button;
}
class StoryController;

class StoryUi : public UIBase {
 public:
  // Set by the template.
  mv::Ref<StoryController> storyCrl;
  mv::Ref<mv::Button> backBtn;
  mv::Ref<mv::Button> shopBtn;

  // Rebuilds the chapter list from the tables and the passed-level count.
  void OpenUI() override;
  void OnClickBack();
  void OnClickShop();

  void Start() override;
};
