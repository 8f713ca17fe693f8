// level20_item.cpp: dragging level 20's secret onto its target
#include "game/puzzles/level20_item.h"

#include "engine/core/registration.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"
#include "game/puzzles/level20.h"

// Lets a dragged object follow the pointer and reports it to the Level20 above it once it is close
// to Target.
MV_COMPONENT(Level20Item, Component) {
  MV_FIELD(Target);
  MV_METHOD(MoveObj);
}

void Level20Item::Start() {
  Level = gameObject()->GetComponentInParent<Level20>();
  ItemRect = gameObject();
}

void Level20Item::MoveObj() {
  if (!Level || !Target || !ItemRect) return;
  LevelManager::Instance()->GetLevelTools()->MoveImage(ItemRect.get());
  // Anchored positions compare directly because both share a parent; a distance of 9.9 counts,
  // exactly 10 does not.
  if (mv::Distance(Target->anchoredPosition(), ItemRect->anchoredPosition()) >= kReach) return;
  ItemRect->SetActive(false);
  Level->AddFinding();
}
