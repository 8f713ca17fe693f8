// shop_ui.h: the car-and-house shop screen with its two tabs
#pragma once
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/shell/ui_base.h"

// Holds the shop's two tabs as matching sets of button, mask and root, which SelectTab switches in
// opposite directions, together with the balance label and two exits.
class ShopUI : public UIBase {
 public:
  mv::Ref<mv::Button> carBtn, houseBtn;
  mv::Ref<mv::GameObject> carMask, houseMask;
  mv::Ref<mv::GameObject> carRoot, houseRoot;
  mv::Ref<mv::Button> teaBtn, levelBtn;
  mv::Ref<mv::Label> godText;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnClickCar();
  void OnClickHouse();
  void OnClickTea();
  void OnClickLevel();
  void ShowMoney();

 private:
  void SelectTab(bool car);
};
