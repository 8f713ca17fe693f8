// level14.cpp: level 14, the buy-or-not dialog per goods, the tick marks and the checkout
#include "game/puzzles/level14.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

// Tapping a goods stores its id in currentItemID and opens the dialog; the decision then lands in
// ResultList under that id and sets the tick. The checkout compares the stored decisions with
// kWanted and passes only when every goods matches.
MV_COMPONENT(Level14, LevelBase) {
  MV_CLICK(goods01, BuyGoods01);
  MV_CLICK(goods02, BuyGoods02);
  MV_CLICK(goods03, BuyGoods03);
  MV_CLICK(goods04, BuyGoods04);
  MV_FIELD(ChooseBuy);
  MV_CLICK(BuyButton, Buy);
  MV_CLICK(NoBuyButton, NoBuy);
  MV_FIELD(BuyReason);
  MV_CLICK(SetAccounts, CountResult);
  MV_FIELD(Remarks);
  MV_FIELD(currentItemID);
  MV_METHOD(BuyGoods01);
  MV_METHOD(BuyGoods02);
  MV_METHOD(BuyGoods03);
  MV_METHOD(BuyGoods04);
  MV_METHOD(Buy);
  MV_METHOD(NoBuy);
  MV_METHOD(CountResult);
}

void Level14::Start() {
  if (ChooseBuy) ChooseBuy->SetActive(false);
  for (int id = 1; id <= kGoods; ++id)
    if (mv::GameObject* tick = GetButtonItem(id)) tick->SetActive(false);
}

mv::GameObject* Level14::GetButtonItem(int id) const {
  const mv::Ref<mv::Button>* goods[kGoods] = {&goods01, &goods02, &goods03, &goods04};
  if (id < 1 || id > kGoods || !*goods[id - 1]) return nullptr;
  return (*goods[id - 1])->gameObject()->Find("Image");
}

void Level14::ChooseGoods(int id) {
  currentItemID = id;
  if (ChooseBuy) ChooseBuy->SetActive(true);
  // Remarks is indexed from 0, ids from 1; with no remark for this id the former text stays.
  if (BuyReason && id <= static_cast<int>(Remarks.size())) BuyReason->SetText(Remarks[id - 1]);
}

void Level14::Decide(int decision) {
  if (ChooseBuy) ChooseBuy->SetActive(false);
  // Deciding again on the same goods replaces its entry, so the size counts distinct goods.
  ResultList[currentItemID] = decision;
  if (mv::GameObject* tick = GetButtonItem(currentItemID)) tick->SetActive(decision == 1);
}

void Level14::CountResult() {
  // Three decisions get past this: with 1, 2 and 4 decided and the first two right, the loop ends
  // silently at 3.
  if (ResultList.size() <= 2) {
    mv::LogInfo("=========你还没选好吧？=========");
    return;
  }
  // In goods order, stopping at the first that fails; an undecided goods ends it silently.
  for (int id = 1; id <= kGoods; ++id) {
    auto it = ResultList.find(id);
    if (it == ResultList.end()) return;
    if (it->second != kWanted[id - 1]) {
      mv::LogInfo("=======购买失败=========");
      return;
    }
  }
  PassLevel();
}
