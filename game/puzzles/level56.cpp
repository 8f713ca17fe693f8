// level56.cpp: level 56, the broken heart: dragging joins the halves, releasing the whole heart on the slot passes
#include "game/puzzles/level56.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

// The puzzle runs in two stages, switched by isStep01. Dragging either half tests their distance
// until they join, which hides the first half and leaves the second as the heart. Update then
// turns the pointer's release after a drag into one call of UpMove, which compares the heart with
// the slot.
MV_COMPONENT(Level56, LevelBase) {
  MV_FIELD(moveTrans01);
  MV_FIELD(moveTrans02);
  MV_FIELD(tyTrans);
  MV_METHOD(MoveTrans1);
  MV_METHOD(MoveTrans2);
  MV_METHOD(CheckOver);
  MV_METHOD(UpMove);
}

float Level56::Apart(const mv::GameObject& a, const mv::GameObject& b) {
  return mv::Distance(a.localPosition().xy(), b.localPosition().xy());
}

void Level56::MoveTrans1() {
  if (!moveTrans01) return;
  LevelManager::Instance()->GetLevelTools()->MoveImage(moveTrans01.get());
  dragging = true;
  CheckOver();
}

void Level56::MoveTrans2() {
  if (!moveTrans02) return;
  LevelManager::Instance()->GetLevelTools()->MoveImage(moveTrans02.get());
  dragging = true;
  CheckOver();
}

void Level56::CheckOver() {
  // Once joined, the hidden half must not be tested again, so later drags only move the heart.
  if (isStep01 || !moveTrans01 || !moveTrans02) return;
  if (Apart(*moveTrans01, *moveTrans02) >= kNear) return;
  moveTrans01->SetActive(false);
  if (auto* image = moveTrans02->GetComponent<mv::Image>()) image->SetColor(mv::Color{0, 0, 0, 1});
  isStep01 = true;
}

void Level56::Update() {
  // Without the dragging flag, any release, even of a plain tap elsewhere, would judge the heart.
  if (!dragging || !mv::Input::pointerReleased) return;
  dragging = false;
  UpMove();
}

void Level56::UpMove() {
  // A release before the join is ignored, even with a half lying on the slot.
  if (!isStep01 || !moveTrans02 || !tyTrans) return;
  if (Apart(*tyTrans, *moveTrans02) < kNear) {
    PassLevel();
    mv::LogInfo("------ 正确------");
  } else {
    mv::LogInfo("-------错误------");
  }
}
