// level13.cpp: level 13 listens for its figures' pass notification while it is shown
#include "game/puzzles/level13.h"

#include "engine/core/registration.h"
#include "game/puzzles/level13_item.h"

MV_COMPONENT(Level13, LevelBase) {}

void Level13::OnEnable() {
  Level13Item::PassLevel.Subscribe(this, [this] { PassLevel(); });
}

// Also runs before the destroy, so a dead level is never told of a figure.
void Level13::OnDisable() { Level13Item::PassLevel.Unsubscribe(this); }
