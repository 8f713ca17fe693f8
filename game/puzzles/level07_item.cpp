// level07_item.cpp: a dish of the menu takes its own button and mark when it first runs
#include "game/puzzles/level07_item.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level7Item, Component) {
  MV_METHOD(OnClickItem);
}

void Level7Item::Start() {
  ItemButon = GetComponent<mv::Button>();
  PointObj = gameObject()->Find("Image/point");
  if (PointObj) PointObj->SetActive(false);
  if (ItemButon) ItemButon->AddListener(this, &Level7Item::OnClickItem);
}

void Level7Item::OnClickItem() {
  if (PointObj) PointObj->SetActive(true);
}
