// level36.h: level 36, her birthday shopping list: seven goods, a budget of 3000, exactly her four
#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/level/level_base.h"

namespace mv {
class Label;
}

class Level36 : public LevelBase {
 public:
  mv::Ref<mv::GameObject> item;     // the hidden goods row cloned for each goods
  mv::Ref<mv::GameObject> content;  // holds the rows
  mv::Ref<mv::Label> totalText;
  mv::Ref<mv::GameObject> loseWindow1;  // her disappointment over a purchase that misses one
  // From the template: each goods as (name, kind, price), the row's picture of each, and the
  // indexes of the goods she wants.
  std::vector<std::vector<std::string>> goodsList;
  std::vector<std::string> goodsPictures;
  std::vector<int> girlGoods;
  std::map<int, bool> selectDic;  // goods index → selected
  float maxMoney = 3000;
  float totalMoney = 0;
  std::vector<int> buyList;  // selected goods, in goods order

  // Builds one row per goods, in order; every row starts selected.
  void InitItemObj();
  // Binds the buy button at "Image/Image/Button".
  void init();
  void CreatItem(const std::vector<std::string>& goodsData, int itemId);
  // Toggles the row's check mark and what it means.
  void onClickItem(mv::GameObject* selectObj, int id);
  void CountPriceTotle();
  // Over budget is a wrong move; within it, all of hers passes, anything less disappoints her.
  void onClickBuy();

  void Start() override;
};
