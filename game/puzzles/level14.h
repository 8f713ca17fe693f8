// level14.h: level 14, a shopping list decided goods by goods from her remarks, then checkout
#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/level/level_base.h"

namespace mv {
class Button;
class Label;
}  // namespace mv

class Level14 : public LevelBase {
 public:
  static constexpr int kGoods = 4;
  // The decision that passes for goods 1-4 (1 = buy): her words mean the opposite, except
  // that with a cough there is no ice cream.
  static constexpr int kWanted[kGoods] = {1, 1, 0, 1};

  mv::Ref<mv::Button> goods01, goods02, goods03, goods04;  // each with a tick mark child "Image"
  mv::Ref<mv::GameObject> ChooseBuy;                         // the buy-or-not dialog
  mv::Ref<mv::Button> BuyButton, NoBuyButton;
  mv::Ref<mv::Label> BuyReason;
  mv::Ref<mv::Button> SetAccounts;
  std::vector<std::string> Remarks;  // her remark on goods 1-4, from the template
  std::map<int, int> ResultList;     // goods number → 1 buy, 0 do not buy
  int currentItemID = 0;

  void BuyGoods01() { ChooseGoods(1); }
  void BuyGoods02() { ChooseGoods(2); }
  void BuyGoods03() { ChooseGoods(3); }
  void BuyGoods04() { ChooseGoods(4); }
  void Buy() { Decide(1); }
  void NoBuy() { Decide(0); }
  // Passes when every goods has its wanted decision; a checkout that does not pass only logs.
  void CountResult();
  // The tick mark of goods `id` (1-4), or null.
  mv::GameObject* GetButtonItem(int id) const;

  void Start() override;

 private:
  // Opens the dialog on goods `id` with her remark.
  void ChooseGoods(int id);
  // Closes the dialog and records `decision` for the goods it was about; the tick shows a buy.
  void Decide(int decision);
};
