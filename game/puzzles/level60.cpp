// level60.cpp: level 60, wipe the dust off: wipes in steps of 5 from 255; below 30 the photo is clean
#include "game/puzzles/level60.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "game/level/rub_fade.h"

MV_COMPONENT(Level60, LevelBase) {
  MV_FIELD(clearObj);
  MV_CLICK(sBtn, OnClickSBtn);
  MV_METHOD(OnClickSBtn);
  MV_METHOD(ClearColor);
}

void Level60::OnClickSBtn() { mv::LogInfo("=====错误======"); }

void Level60::ClearColor() {
  bool wiped = WIPE_FADE.RubOn(curColor, clearObj.get());
  if (!wiped || isPass) return;
  isPass = true;
  mv::LogInfo("=====正确======");
  PassLevel();
}
