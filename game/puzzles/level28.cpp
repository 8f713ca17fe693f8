// level28.cpp: level 28, hot water and 999 granules dragged into the cup make her cold remedy
#include "game/puzzles/level28.h"

#include "engine/core/registration.h"
#include "engine/ui/image.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

// Both drag steps share MoveIn, which hides an ingredient at the cup and sets its flag;
// GetHotWater999 then redraws the drink from the two flags and passes once both are set.
MV_COMPONENT(Level28, LevelBase) {
  MV_FIELD(WaterColor);
  MV_FIELD(Color999);
  MV_FIELD(RectWater);
  MV_FIELD(Rect999);
  MV_FIELD(RectPot);
  MV_FIELD(WaterImage);
  MV_METHOD(MoveWater);
  MV_METHOD(Move999);
  MV_METHOD(GetHotWater999);
}

void Level28::MoveWater() { MoveIn(RectWater.get(), haveWater); }

void Level28::Move999() { MoveIn(Rect999.get(), have999); }

void Level28::MoveIn(mv::GameObject* rect, bool& inCup) {
  if (!rect || !RectPot) return;
  LevelManager::Instance()->GetLevelTools()->MoveImage(rect);
  if (mv::Distance(RectPot->anchoredPosition(), rect->anchoredPosition()) >= kInCup) return;
  inCup = true;
  rect->SetActive(false);
  GetHotWater999();
}

void Level28::GetHotWater999() {
  if (WaterImage) {
    // Granules win over water for the colour: granules alone show Color999 at 0.15 fill, and water
    // added later changes only the fill.
    WaterImage->SetColor(have999 ? Color999 : WaterColor);
    WaterImage->SetFillAmount(haveWater ? 1.0f : kFillWithout);
  }
  if (have999 && haveWater) PassLevel();
}
