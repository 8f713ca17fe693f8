// level26_item.cpp: one box of level 26, opened by its button
#include "game/puzzles/level26_item.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "game/puzzles/level26.h"

MV_COMPONENT(Level26Item, Component) {
  r.Click("ItemButton", &Level26Item::ItemButton, &Level26Item::OnClickItem)
      .Field("ItemCap", &Level26Item::ItemCap)
      .Field("OpenAngle", &Level26Item::OpenAngle)
      .Field("ItemID", &Level26Item::ItemID)
      .Method("OnClickItem", &Level26Item::OnClickItem);
}

void Level26Item::Start() { level26 = gameObject()->GetComponentInParent<Level26>(); }

void Level26Item::OnClickItem() {
  if (!level26) return;
  level26->CloseAllCap();
  level26->CurrentId = ItemID;
  if (ItemCap) ItemCap->SetLocalEulerAngles({0, 0, OpenAngle});
}
