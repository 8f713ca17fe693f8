// level06.cpp: level 6, look under the tree
#include "game/puzzles/level06.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

MV_COMPONENT(Level6, LevelBase) {
  MV_CLICK(button01, LoseLevel);
  MV_CLICK(button02, LoseLevel);
  MV_CLICK(button03, LoseLevel);
  MV_CLICK(button04, LoseLevel);
  MV_CLICK(button05, WinLevel);
  MV_FIELD(TreeObj);
  MV_METHOD(LoseLevel);
  MV_METHOD(WinLevel);
  MV_METHOD(TreeMove);
}

void Level6::TreeMove() {
  // The shared drag finds the canvas and keeps the tree where it is when the pointer cannot
  // be projected onto it.
  if (TreeObj) LevelManager::Instance()->GetLevelTools()->MoveImage(TreeObj.get());
}
