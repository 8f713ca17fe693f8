// level02.cpp: level 2, pick her name
#include "game/puzzles/level02.h"

#include "engine/core/reflect.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level2, LevelBase) {
  r.Field("YangButton", &Level2::YangButton)
      .Field("ZhaoButton", &Level2::ZhaoButton)
      .Field("QianButton", &Level2::QianButton)
      .Field("SunButton", &Level2::SunButton)
      .Method("RightAnswer", &Level2::RightAnswer)
      .Method("DefeatedAnswer", &Level2::DefeatedAnswer);
}

void Level2::Start() {
  BindClick(YangButton, "YangButton", [this] { RightAnswer(); });
  BindClick(ZhaoButton, "ZhaoButton", [this] { DefeatedAnswer(); });
  BindClick(QianButton, "QianButton", [this] { DefeatedAnswer(); });
  BindClick(SunButton, "SunButton", [this] { DefeatedAnswer(); });
}
