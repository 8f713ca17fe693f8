// level53.cpp: level 53, the right character passes, the three others are wrong
#include "game/puzzles/level53.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level53, LevelBase) {
  MV_CLICK(ziBtn01, OnClickError);
  MV_CLICK(ziBtn02, OnClickRight);
  MV_CLICK(ziBtn03, OnClickError);
  MV_CLICK(ziBtn04, OnClickError);
  MV_METHOD(OnClickRight);
  MV_METHOD(OnClickError);
}
