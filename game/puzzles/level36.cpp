// level36.cpp: level 36, the goods rows, their check marks, the running total and the purchase
#include "game/puzzles/level36.h"

#include <algorithm>
#include <sstream>

#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/shell/table_records.h"

// Clones a row for each well-formed goods entry and lets the row's button toggle its check mark.
// The mark's active state is copied into selectDic, and each toggle recomputes totalMoney and
// buyList from that map. The buy button judges only those two results, so a change to the
// selection has to go through onClickItem to count.
MV_COMPONENT(Level36, LevelBase) {
  MV_FIELD(item);
  MV_FIELD(content);
  MV_FIELD(totalText);
  MV_FIELD(loseWindow1);
  MV_FIELD(goodsList);
  MV_FIELD(goodsPictures);
  MV_FIELD(girlGoods);
  MV_METHOD(onClickBuy);
}

namespace {
void SetLabel(mv::GameObject* row, const char* child, const std::string& text) {
  mv::GameObject* o = row->Find(child);
  if (auto* label = o ? o->GetComponent<mv::Label>() : nullptr) label->SetText(text);
}
}  // namespace

void Level36::Start() {
  InitItemObj();
  init();
  if (loseWindow1) loseWindow1->SetActive(false);
}

void Level36::InitItemObj() {
  for (size_t i = 0; i < goodsList.size(); ++i) CreatItem(goodsList[i], static_cast<int>(i));
}

void Level36::init() {
  mv::GameObject* o = gameObject()->Find("Image/Image/Button");
  auto* buy = o ? o->GetComponent<mv::Button>() : nullptr;
  if (!buy) return mv::LogError("Level36: no buy button at Image/Image/Button");
  buy->AddListener(this, &Level36::onClickBuy);
}

void Level36::CreatItem(const std::vector<std::string>& goodsData, int itemId) {
  // A malformed entry gets no row and no key in selectDic, which is why CountPriceTotle can read
  // index 2 of a selected goods.
  if (!item || !content || goodsData.size() != 3) return mv::LogError("Level36: cannot build goods row");
  mv::GameObject* row = mv::Instantiate(item.get(), content.get());
  row->SetActive(true);
  row->SetLocalPosition({0, 0, 0});
  row->SetLocalScale({1, 1, 1});
  SetLabel(row, "name", goodsData[0]);
  SetLabel(row, "sex", goodsData[1]);
  SetLabel(row, "price", goodsData[2]);
  if (mv::GameObject* icon = row->Find("icon"); icon && itemId < static_cast<int>(goodsPictures.size()))
    if (auto* image = icon->GetComponent<mv::Image>()) image->SetPicture(goodsPictures[itemId]);
  mv::GameObject* btnObj = row->Find("btn1");
  auto* btn = btnObj ? btnObj->GetComponent<mv::Button>() : nullptr;
  mv::GameObject* mark = btnObj ? btnObj->Find("chosebg/chose") : nullptr;
  if (!btn || !mark) return mv::LogError("Level36: goods row without btn1/chosebg/chose");
  // Mark and map start as off because the onClickItem call that ends this method toggles them: it
  // ticks the row and brings its price into the total.
  mark->SetActive(false);
  selectDic[itemId] = false;
  // The listener runs long after this call, so it holds a Ref and tests it at each click.
  mv::Ref<mv::GameObject> markRef(mark);
  btn->AddListener(this, [this, markRef, itemId] {
    if (markRef) onClickItem(markRef.get(), itemId);
  });
  onClickItem(mark, itemId);
}

void Level36::onClickItem(mv::GameObject* selectObj, int id) {
  if (!selectObj) return;
  selectObj->SetActive(!selectObj->activeSelf());
  selectDic[id] = selectObj->activeSelf();
  CountPriceTotle();
}

void Level36::CountPriceTotle() {
  totalMoney = 0;
  buyList.clear();
  // The map iterates by ascending key, so buyList comes out in goods order, whatever order the
  // player ticked.
  for (const auto& [id, selected] : selectDic) {
    if (!selected || id >= static_cast<int>(goodsList.size())) continue;
    // A price that does not parse counts as 0.
    totalMoney += static_cast<float>(Framework::Data::ParseTableInt(goodsList[id][2]).value_or(0));
    buyList.push_back(id);
  }
  std::ostringstream text;
  text << "合计：" << totalMoney;
  if (totalText) totalText->SetText(text.str());
}

void Level36::onClickBuy() {
  // A total of exactly maxMoney is still within budget.
  if (totalMoney > maxMoney) return Error("钱不够呀!");
  // Extra goods do no harm: with girlGoods {1, 4}, a buyList of {1, 2, 4} gives true. An empty
  // girlGoods gives true as well.
  bool all = std::all_of(girlGoods.begin(), girlGoods.end(), [this](int g) {
    return std::find(buyList.begin(), buyList.end(), g) != buyList.end();
  });
  if (all) PassLevel();
  else if (loseWindow1) loseWindow1->SetActive(true);
}
