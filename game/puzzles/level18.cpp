// level18.cpp: level 18, bring her over: a drag that ends near the seat passes
#include "game/puzzles/level18.h"

#include "engine/core/registration.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

MV_COMPONENT(Level18, LevelBase) {
  MV_FIELD(girlFriend);
  MV_FIELD(target);
  MV_METHOD(MoveGirlFriend);
}

void Level18::MoveGirlFriend() {
  if (!girlFriend || !target) return;
  LevelManager::Instance()->GetLevelTools()->MoveImage(girlFriend.get());
  if (mv::Distance(girlFriend->anchoredPosition(), target->anchoredPosition()) < kReach) PassLevel();
}
