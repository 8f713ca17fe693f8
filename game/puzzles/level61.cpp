// level61.cpp: level 61, put it in its place: a release near the hiding place snaps the ring box in and passes
#include "game/puzzles/level61.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

MV_COMPONENT(Level61, LevelBase) {
  MV_FIELD(moveTrans);
  MV_FIELD(target);
  MV_METHOD(MoveTrans);
  MV_METHOD(UpMove);
}

void Level61::MoveTrans() {
  if (moveTrans) LevelManager::Instance()->GetLevelTools()->MoveImage(moveTrans.get());
}

void Level61::UpMove() {
  if (!moveTrans || !target) return;
  if (mv::Distance(target->localPosition().xy(), moveTrans->localPosition().xy()) >= kDropWithin) {
    mv::LogInfo("-------错误------");
    return;
  }
  moveTrans->SetLocalPosition(target->localPosition());
  mv::LogInfo("-------正确------");
  PassLevel();
}
