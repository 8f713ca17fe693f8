// level13_item.cpp: dragging a figure of level 13 and testing it against its target
#include "game/puzzles/level13_item.h"

#include "engine/core/registration.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

// Each drag step moves the figure first and then measures it, so the test sees the new position;
// the level hears of a hit through the shared notification.
Notification Level13Item::PassLevel;

MV_COMPONENT(Level13Item, Component) {
  MV_FIELD(ItemRec);
  MV_FIELD(TargetRec);
  MV_METHOD(MoveImage);
}

void Level13Item::Start() {
  ItemRec = gameObject();
  mv::GameObject* parent = gameObject()->parent();
  TargetRec = parent ? parent->Find("target") : nullptr;
}

void Level13Item::MoveImage() {
  if (!ItemRec) return;
  LevelManager::Instance()->GetLevelTools()->MoveImage(ItemRec.get());
  // Other figures can be dragged too, but stop here and never fire.
  if (!TargetRec || gameObject()->name != "you") return;
  if (mv::Distance(ItemRec->anchoredPosition(), TargetRec->anchoredPosition()) < kNear && PassLevel.Count() > 0)
    PassLevel.Fire();
}
