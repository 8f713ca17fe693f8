// level11_item.cpp: a car of level 11 wires its own button; the taxi raises the pass notification
#include "game/puzzles/level11_item.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"

Notification Level11Item::PassLevel;

MV_COMPONENT(Level11Item, Component) {
  MV_FIELD(ItemButton);
  MV_METHOD(ItemClick);
}

void Level11Item::Start() {
  ItemButton = GetComponent<mv::Button>();
  if (ItemButton) ItemButton->AddListener(this, &Level11Item::ItemClick);
}

void Level11Item::ItemClick() {
  if (gameObject()->name == "Taxicar" && PassLevel.Count() > 0) PassLevel.Fire();
}
