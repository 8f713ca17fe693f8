// level08_item.cpp: an item of level 8 finds its button, its level and its tag place when it first runs
#include "game/puzzles/level08_item.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "game/puzzles/level08.h"

MV_COMPONENT(Level8Item, Component) {
  MV_METHOD(GetTextButtonInfo);
}

namespace {
// Objects at or below `o` that are shown in the hierarchy below it, `o` counted when shown.
int ShownInSubtree(const mv::GameObject& o) {
  if (!o.activeSelf()) return 0;
  int n = 1;
  for (const mv::GameObject* child : o.children()) n += ShownInSubtree(*child);
  return n;
}
}  // namespace

void Level8Item::Start() {
  TextButton = GetComponent<mv::Button>();
  level8 = gameObject()->GetComponentInParent<Level8>();
  point = gameObject()->Find("point");
  if (TextButton) TextButton->AddListener(this, &Level8Item::GetTextButtonInfo);
}

void Level8Item::GetTextButtonInfo() {
  if (!level8 || !point || ShownInSubtree(*point) >= kFullAt) return;
  level8->CreateTarget(gameObject(), point.get());
}
