// level06.cpp: level 6, look under the tree
#include "game/puzzles/level06.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

MV_COMPONENT(Level6, LevelBase) {
  r.Click("button01", &Level6::button01, &Level6::LoseLevel)
      .Click("button02", &Level6::button02, &Level6::LoseLevel)
      .Click("button03", &Level6::button03, &Level6::LoseLevel)
      .Click("button04", &Level6::button04, &Level6::LoseLevel)
      .Click("button05", &Level6::button05, &Level6::WinLevel)
      .Field("TreeObj", &Level6::TreeObj)
      .Method("LoseLevel", &Level6::LoseLevel)
      .Method("WinLevel", &Level6::WinLevel)
      .Method("TreeMove", &Level6::TreeMove);
}

void Level6::TreeMove() {
  // The shared drag finds the canvas and keeps the tree where it is when the pointer cannot
  // be projected onto it.
  if (TreeObj) LevelManager::Instance()->GetLevelTools()->MoveImage(TreeObj.get());
}
