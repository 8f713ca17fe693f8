// shop_item.cpp: buying one shop item
#include "game/story/shop_item.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/settings/settings.h"
#include "game/shell/data_manager.h"
#include "game/shell/ui_manager.h"
#include "game/story/propose_ui.h"

MV_COMPONENT(ShopItem, Component) {
  MV_FIELD(itemIcon);
  MV_FIELD(itemPrice);
  MV_FIELD(itemId);
  MV_CLICK(itemBuy, OnClickBuy);
  MV_FIELD(ownedObj);
  MV_METHOD(OnClickBuy);
}

void ShopItem::Start() {
  if (IsBought()) ShowBought();
}

bool ShopItem::IsBought() const { return mv::Prefs().GetInt(SHOP_KEY + std::to_string(itemId), 0) == BOUGHT; }

void ShopItem::ShowBought() {
  if (itemIcon) itemIcon->SetColor({1, 1, 1, 1});
  if (ownedObj) {
    ownedObj->SetActive(true);
    if (itemBuy) itemBuy->gameObject()->SetActive(false);
  }
}

void ShopItem::OnClickBuy() {
  // An item is bought once; a second tap must not take the money again.
  if (IsBought()) {
    ShowBought();
    return;
  }
  if (DataManager::Instance()->GetMoney() < itemPrice + RESERVE) {
    if (UIManager::Instance) UIManager::Instance->ShowError(ProposeUI::POOR_TEXT);
    else mv::LogInfo(std::string("toast: ") + ProposeUI::POOR_TEXT);
    return;
  }
  {
    // Paid and owned in one commit: a kill can never take the money and leave the item.
    mv::PrefsTransaction purchase;
    DataManager::Instance()->ChangeMoney(-itemPrice);
    mv::Prefs().SetInt(SHOP_KEY + std::to_string(itemId), BOUGHT);
  }
  ShowBought();
}
