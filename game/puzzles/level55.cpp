// level55.cpp: level 55, what to wear for the proposal: the suit passes, the four others err
#include "game/puzzles/level55.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level55, LevelBase) {
  MV_CLICK(yfBtn01, OnclickRight);
  MV_CLICK(yfBtn02, OnClickError);
  MV_CLICK(yfBtn03, OnClickError);
  MV_CLICK(yfBtn04, OnClickError);
  MV_CLICK(yfBtn05, OnClickError);
  MV_METHOD(OnclickRight);
  MV_METHOD(OnClickError);
}
