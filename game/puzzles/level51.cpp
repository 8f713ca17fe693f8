// level51.cpp: level 51, the gift dropped higher than the wardrobe settles on its top and passes
#include "game/puzzles/level51.h"

#include "engine/core/registration.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

MV_COMPONENT(Level51, LevelBase) {
  MV_FIELD(Item01);
  MV_FIELD(Item02);
  MV_FIELD(targetPos);
  MV_METHOD(MoveItem);
  MV_METHOD(OnClickItem2);
  MV_METHOD(MoveUp);
}

void Level51::MoveItem() {
  if (Item01) LevelManager::Instance()->GetLevelTools()->MoveImage(Item01.get());
}

void Level51::MoveUp() {
  if (!Item01 || !Item02 || !targetPos) return;
  mv::Vec3 at = Item01->localPosition();
  if (at.y > Item02->localPosition().y) {
    // The drop's x is kept, so the gift moves straight up or down to its rest; z becomes 0
    // whatever it was.
    Item01->SetLocalPosition({at.x, targetPos->localPosition().y, 0});
    PassLevel();
  } else {
    Error("");
  }
}
