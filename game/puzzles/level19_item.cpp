// level19_item.cpp: a row of level 19 picks which slots show, falls and leaves below the screen
#include "game/puzzles/level19_item.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"

MV_COMPONENT(Level19Item, Component) {
  MV_FIELD(ItemList);
}

void Level19Item::Start() {
  InitRandomItem();
  InitItemList();
}

void Level19Item::InitRandomItem() {
  // One or two cards a row, never none and never all three.
  for (std::vector<int> pattern : {std::vector<int>{0}, {0, 1}, {0, 2}, {1, 2}, {1}, {2}})
    RandomItem.push_back(std::move(pattern));
}

void Level19Item::InitItemList() {
  if (RandomItem.empty()) return;
  const std::vector<int>& shown = RandomItem[mv::Random::Range(0, static_cast<int>(RandomItem.size()))];
  for (int slot = 0; slot < static_cast<int>(ItemList.size()); ++slot)
    if (ItemList[slot]) ItemList[slot]->SetActive(std::find(shown.begin(), shown.end(), slot) != shown.end());
}

void Level19Item::Update() {
  if (!isMove) return;
  gameObject()->Translate({0, -kFallSpeed * mv::Time::deltaTime, 0});
  if (gameObject()->localPosition().y >= kBottom) return;
  // The template row is cloned again later, so it is only hidden; a clone is done with.
  if (gameObject()->name == "ItemImage") gameObject()->SetActive(false);
  else mv::GameObject::Destroy(gameObject());
}
