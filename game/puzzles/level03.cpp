// level03.cpp: level 3, look first, then answer
#include "game/puzzles/level03.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"

// Four icon buttons reveal one shared info card, four result buttons report an error and one
// button passes; no handler checks whether the card was opened, so the right answer passes even
// unseen.
MV_COMPONENT(Level3, LevelBase) {
  MV_CLICK(IconButton1, ShowGirlInfo);
  MV_CLICK(IconButton2, ShowGirlInfo);
  MV_CLICK(IconButton3, ShowGirlInfo);
  MV_CLICK(IconButton4, ShowGirlInfo);
  MV_CLICK(ResultButton1, DefeatedAnswer);
  MV_CLICK(ResultButton2, DefeatedAnswer);
  MV_CLICK(ResultButton3, DefeatedAnswer);
  MV_CLICK(ResultButton4, DefeatedAnswer);
  MV_CLICK(RightButton, RightAnswer);
  MV_FIELD(info);
  MV_METHOD(RightAnswer);
  MV_METHOD(ShowGirlInfo);
  MV_METHOD(DefeatedAnswer);
}

void Level3::Start() {
  if (info) info->SetActive(false);
}

void Level3::ShowGirlInfo() {
  if (info) info->SetActive(true);
}
