// story_ui.cpp: the story screen's buttons and its refresh on opening
#include "game/story/story_ui.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "game/shell/ui_manager.h"
#include "game/story/story_controller.h"

// Refreshes the chapter list whenever OpenUI runs on the story screen, and sends its two buttons
// to the tea shop and the shop. Start does nothing; the list depends on OpenUI alone.
MV_COMPONENT(StoryUi, UIBase) {
  MV_FIELD(storyCrl);
  MV_CLICK(backBtn, OnClickBack);
  MV_CLICK(shopBtn, OnClickShop);
  MV_METHOD(OnClickBack);
  MV_METHOD(OnClickShop);
}

void StoryUi::OpenUI() {
  if (storyCrl) storyCrl->InitStory();
}

void StoryUi::Start() {
}

void StoryUi::OnClickBack() {
  UIManager::Screens().OpenUI(UIScreenEnum::TeaUI);
}

void StoryUi::OnClickShop() {
  UIManager::Screens().OpenUI(UIScreenEnum::ShopUI);
}
