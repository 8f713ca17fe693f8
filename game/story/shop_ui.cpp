// shop_ui.cpp: the shop screen's tabs, its ways out and its balance
#include "game/story/shop_ui.h"

#include "engine/core/registration.h"
#include "game/shell/data_manager.h"
#include "game/shell/event_manager.h"
#include "game/shell/ui_manager.h"

// Shows one of two tabs, cars or houses, with the current balance, and leads on to the tea or
// story screen. Start fills the label and opens the car tab; after that the ChangeMoney event
// redraws the balance while the screen is enabled. OnEnable and OnDisable must stay paired, or the
// event would keep a callback into a screen that is switched off.
MV_COMPONENT(ShopUI, UIBase) {
  MV_CLICK(carBtn, OnClickCar);
  MV_CLICK(houseBtn, OnClickHouse);
  MV_FIELD(carMask);
  MV_FIELD(houseMask);
  MV_FIELD(carRoot);
  MV_FIELD(houseRoot);
  MV_CLICK(teaBtn, OnClickTea);
  MV_CLICK(levelBtn, OnClickLevel);
  MV_FIELD(godText);
  MV_METHOD(OnClickCar);
  MV_METHOD(OnClickHouse);
  MV_METHOD(OnClickTea);
  MV_METHOD(OnClickLevel);
}

void ShopUI::Start() {
  ShowMoney();
  SelectTab(true);
}

// The balance follows purchases, so the label never shows money already spent.
void ShopUI::OnEnable() {
  EventManager::Instance()->ChangeMoney.Subscribe(this, [this] { ShowMoney(); });
}

void ShopUI::OnDisable() {
  if (EventManager* events = EventManager::Existing()) events->ChangeMoney.Unsubscribe(this);
}

void ShopUI::ShowMoney() {
  if (godText) godText->SetText(std::to_string(DataManager::Instance()->GetMoney()));
}

// A tab's mask and root switch together and the other pair takes the opposite value, so the two
// tabs are not open at once.
void ShopUI::SelectTab(bool car) {
  if (carMask) carMask->SetActive(car);
  if (carRoot) carRoot->SetActive(car);
  if (houseMask) houseMask->SetActive(!car);
  if (houseRoot) houseRoot->SetActive(!car);
}

void ShopUI::OnClickCar() { SelectTab(true); }
void ShopUI::OnClickHouse() { SelectTab(false); }

void ShopUI::OnClickTea() {
  UIManager::Screens().OpenUI(UIScreenEnum::TeaUI);
}

void ShopUI::OnClickLevel() {
  UIManager::Screens().OpenUI(UIScreenEnum::StoryUI);
}
