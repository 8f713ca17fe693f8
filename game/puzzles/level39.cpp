// level39.cpp: level 39, one of four: three answers are wrong moves, the fourth passes
#include "game/puzzles/level39.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level39, LevelBase) {
  MV_CLICK(j01btn, OnClickError);
  MV_CLICK(j02btn, OnClickError);
  MV_CLICK(j03btn, OnClickError);
  MV_CLICK(j04btn, PassLevel);
  MV_METHOD(OnClickError);
}
