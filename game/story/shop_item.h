// shop_item.h: one car or house of the shop, bought once for its price and remembered
#pragma once
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"

class ShopItem : public mv::Component {
 public:
  static constexpr int BOUGHT = 1000;
  static constexpr int RESERVE = 1000;  // left in the till after a purchase
  static inline const std::string SHOP_KEY = "shopId";

  mv::Ref<mv::Image> itemIcon;  // its template colour marks an item not yet bought
  int itemPrice = 0;
  int itemId = 0;
  mv::Ref<mv::Button> itemBuy;
  mv::Ref<mv::GameObject> ownedObj;  // shown instead of itemBuy once bought

  void Start() override;
  void OnClickBuy();
  bool IsBought() const;

 private:
  void ShowBought();
};
