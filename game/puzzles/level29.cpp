// level29.cpp: level 29, plain congee: one-way drops into the cooker and the switch that judges them
#include "game/puzzles/level29.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/time/coroutine.h"
#include "engine/ui/button.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

MV_COMPONENT(Level29, LevelBase) {
  MV_FIELD(itemO1);
  MV_FIELD(item02);
  MV_FIELD(item03);
  MV_FIELD(item04);
  MV_FIELD(dfbTrans);
  MV_CLICK(dfbBtn, CheckDfb);
  MV_FIELD(dfbLight);
  MV_METHOD(MoveItemO1);
  MV_METHOD(MoveItemO2);
  MV_METHOD(MoveItemO3);
  MV_METHOD(MoveItemO4);
  MV_METHOD(CheckDfb);
}

void Level29::Awake() {
  if (dfbLight) dfbLight->SetActive(false);
}

void Level29::MoveItem(mv::GameObject* item, int number) {
  // An ingredient that is in stays in: a drag event still under way must not count it twice.
  if (!item || !dfbTrans || !item->activeSelf()) return;
  LevelManager::Instance()->GetLevelTools()->MoveImage(item);
  // Measured after the move, at the new position; exactly 60 units is still outside.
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
