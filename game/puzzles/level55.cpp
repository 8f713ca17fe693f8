// level55.cpp: level 55, what to wear for the proposal: the suit passes, the four others err
#include "game/puzzles/level55.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level55, LevelBase) {
  r.Click("yfBtn01", &Level55::yfBtn01, &Level55::OnclickRight)
      .Click("yfBtn02", &Level55::yfBtn02, &Level55::OnClickError)
      .Click("yfBtn03", &Level55::yfBtn03, &Level55::OnClickError)
      .Click("yfBtn04", &Level55::yfBtn04, &Level55::OnClickError)
      .Click("yfBtn05", &Level55::yfBtn05, &Level55::OnClickError)
      .Method("OnclickRight", &Level55::OnclickRight)
      .Method("OnClickError", &Level55::OnClickError);
}
