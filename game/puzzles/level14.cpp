// level14.cpp: level 14, the buy-or-not dialog per goods, the tick marks and the checkout
#include "game/puzzles/level14.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

MV_COMPONENT(Level14, LevelBase) {
  r.Click("goods01", &Level14::goods01, &Level14::BuyGoods01)
      .Click("goods02", &Level14::goods02, &Level14::BuyGoods02)
      .Click("goods03", &Level14::goods03, &Level14::BuyGoods03)
      .Click("goods04", &Level14::goods04, &Level14::BuyGoods04)
      .Field("ChooseBuy", &Level14::ChooseBuy)
      .Click("BuyButton", &Level14::BuyButton, &Level14::Buy)
      .Click("NoBuyButton", &Level14::NoBuyButton, &Level14::NoBuy)
      .Field("BuyReason", &Level14::BuyReason)
      .Click("SetAccounts", &Level14::SetAccounts, &Level14::CountResult)
      .Field("Remarks", &Level14::Remarks)
      .Field("currentItemID", &Level14::currentItemID)
      .Method("BuyGoods01", &Level14::BuyGoods01)
      .Method("BuyGoods02", &Level14::BuyGoods02)
      .Method("BuyGoods03", &Level14::BuyGoods03)
      .Method("BuyGoods04", &Level14::BuyGoods04)
      .Method("Buy", &Level14::Buy)
      .Method("NoBuy", &Level14::NoBuy)
      .Method("CountResult", &Level14::CountResult);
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
  if (BuyReason && id <= static_cast<int>(Remarks.size())) BuyReason->SetText(Remarks[id - 1]);
}

void Level14::Decide(int decision) {
  if (ChooseBuy) ChooseBuy->SetActive(false);
  ResultList[currentItemID] = decision;
  if (mv::GameObject* tick = GetButtonItem(currentItemID)) tick->SetActive(decision == 1);
}

void Level14::CountResult() {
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
