// level03.cpp: level 3, look first, then answer
#include "game/puzzles/level03.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level3, LevelBase) {
  r.Click("IconButton1", &Level3::IconButton1, &Level3::ShowGirlInfo)
      .Click("IconButton2", &Level3::IconButton2, &Level3::ShowGirlInfo)
      .Click("IconButton3", &Level3::IconButton3, &Level3::ShowGirlInfo)
      .Click("IconButton4", &Level3::IconButton4, &Level3::ShowGirlInfo)
      .Click("ResultButton1", &Level3::ResultButton1, &Level3::DefeatedAnswer)
      .Click("ResultButton2", &Level3::ResultButton2, &Level3::DefeatedAnswer)
      .Click("ResultButton3", &Level3::ResultButton3, &Level3::DefeatedAnswer)
      .Click("ResultButton4", &Level3::ResultButton4, &Level3::DefeatedAnswer)
      .Click("RightButton", &Level3::RightButton, &Level3::RightAnswer)
      .Field("info", &Level3::info)
      .Method("RightAnswer", &Level3::RightAnswer)
      .Method("ShowGirlInfo", &Level3::ShowGirlInfo)
      .Method("DefeatedAnswer", &Level3::DefeatedAnswer);
}

void Level3::Start() {
  if (info) info->SetActive(false);
}

void Level3::ShowGirlInfo() {
  if (info) info->SetActive(true);
}
