// level26_item.cpp: one box of level 26, opened by its button
#include "game/puzzles/level26_item.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "game/puzzles/level26.h"

// A press has the level lay its caps flat before this box tilts its own, since the level's list
// may hold this cap too. The recorded ItemID decides whether rubbing the crease counts.
MV_COMPONENT(Level26Item, Component) {
  MV_CLICK(ItemButton, OnClickItem);
  MV_FIELD(ItemCap);
  MV_FIELD(OpenAngle);
  MV_FIELD(ItemID);
  MV_METHOD(OnClickItem);
}

void Level26Item::Start() { level26 = gameObject()->GetComponentInParent<Level26>(); }

void Level26Item::OnClickItem() {
  if (!level26) return;
  level26->CloseAllCap();
  level26->CurrentId = ItemID;
  if (ItemCap) ItemCap->SetLocalEulerAngles({0, 0, OpenAngle});
}
