// level29.cpp: level 29, plain congee: one-way drops into the cooker and the switch that judges them
#include "game/puzzles/level29.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

MV_COMPONENT(Level29, LevelBase) {
  r.Field("itemO1", &Level29::itemO1)
      .Field("item02", &Level29::item02)
      .Field("item03", &Level29::item03)
      .Field("item04", &Level29::item04)
      .Field("dfbTrans", &Level29::dfbTrans)
      .Click("dfbBtn", &Level29::dfbBtn, &Level29::CheckDfb)
      .Field("dfbLight", &Level29::dfbLight)
      .Method("MoveItemO1", &Level29::MoveItemO1)
      .Method("MoveItemO2", &Level29::MoveItemO2)
      .Method("MoveItemO3", &Level29::MoveItemO3)
      .Method("MoveItemO4", &Level29::MoveItemO4)
      .Method("CheckDfb", &Level29::CheckDfb);
}

void Level29::Awake() {
  if (dfbLight) dfbLight->SetActive(false);
}

void Level29::MoveItem(mv::GameObject* item, int number) {
  // An ingredient that is in stays in: a drag event still under way must not count it twice.
  if (!item || !dfbTrans || !item->activeSelf()) return;
  LevelManager::Instance()->GetLevelTools()->MoveImage(item);
  if (mv::Distance(item->anchoredPosition(), dfbTrans->anchoredPosition()) < kIntoCooker) {
    item->SetActive(false);
    items.push_back(number);
  }
}

void Level29::CheckDfb() {
  if (cooking) return;
  auto has = [this](int n) { return std::find(items.begin(), items.end(), n) != items.end(); };
  bool hasTwo = has(2), hasThree = has(3);
  bool hasOther = std::any_of(items.begin(), items.end(), [](int n) { return n != 2 && n != 3; });
  auto text = [](bool b) { return b ? "True" : "False"; };
  mv::LogInfo(std::string("========CheckDfb=====") + text(hasTwo) + text(hasThree) + text(hasOther));
  if (!hasTwo || !hasThree || hasOther) return;
  cooking = true;
  PassAfter(StartPass());
}

mv::Coroutine Level29::StartPass() {
  if (dfbLight) dfbLight->SetActive(true);
  co_await mv::WaitForSeconds{kLightSeconds};
}
