// level03.cpp: level 3, look first, then answer
#include "game/puzzles/level03.h"

#include "engine/core/reflect.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level3, LevelBase) {
  r.Field("IconButton1", &Level3::IconButton1)
      .Field("IconButton2", &Level3::IconButton2)
      .Field("IconButton3", &Level3::IconButton3)
      .Field("IconButton4", &Level3::IconButton4)
      .Field("ResultButton1", &Level3::ResultButton1)
      .Field("ResultButton2", &Level3::ResultButton2)
      .Field("ResultButton3", &Level3::ResultButton3)
      .Field("ResultButton4", &Level3::ResultButton4)
      .Field("RightButton", &Level3::RightButton)
      .Field("info", &Level3::info)
      .Method("RightAnswer", &Level3::RightAnswer)
      .Method("ShowGirlInfo", &Level3::ShowGirlInfo)
      .Method("DefeatedAnswer", &Level3::DefeatedAnswer);
}

void Level3::Start() {
  if (info) info->SetActive(false);
  BindClick(RightButton, "RightButton", [this] { RightAnswer(); });
  BindClick(IconButton1, "IconButton1", [this] { ShowGirlInfo(); });
  BindClick(IconButton2, "IconButton2", [this] { ShowGirlInfo(); });
  BindClick(IconButton3, "IconButton3", [this] { ShowGirlInfo(); });
  BindClick(IconButton4, "IconButton4", [this] { ShowGirlInfo(); });
  BindClick(ResultButton1, "ResultButton1", [this] { DefeatedAnswer(); });
  BindClick(ResultButton2, "ResultButton2", [this] { DefeatedAnswer(); });
  BindClick(ResultButton3, "ResultButton3", [this] { DefeatedAnswer(); });
  BindClick(ResultButton4, "ResultButton4", [this] { DefeatedAnswer(); });
}

void Level3::ShowGirlInfo() {
  if (info) info->SetActive(true);
}
