// level32_item.cpp: a lock key finds its button and caption, shows its digit and enters it
#include "game/puzzles/level32_item.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/puzzles/level32.h"

MV_COMPONENT(Level32Item, Component) {
  MV_FIELD(level32);
  MV_METHOD(ItemNum);
}

void Level32Item::Start() {
  ItemButton = gameObject()->GetComponent<mv::Button>();
  ItemText = gameObject()->GetComponentInChildren<mv::Label>();
  if (ItemButton) ItemButton->AddListener(this, &Level32Item::ItemNum);
  if (ItemText) ItemText->SetText(gameObject()->name);
}

void Level32Item::ItemNum() {
  const std::string& name = gameObject()->name;
  int digit = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), digit);
  // A key whose name is no number would enter a digit nobody can see.
  if (error != std::errc{} || end != name.data() + name.size()) {
    mv::LogWarning("Level32Item: key " + gameObject()->Path() + " is not named after a digit");
    return;
  }
  if (level32) level32->AddItemNum(digit);
}
