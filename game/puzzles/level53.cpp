// level53.cpp: level 53, the right character passes, the three others are wrong
#include "game/puzzles/level53.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level53, LevelBase) {
  r.Click("ziBtn01", &Level53::ziBtn01, &Level53::OnClickError)
      .Click("ziBtn02", &Level53::ziBtn02, &Level53::OnClickRight)
      .Click("ziBtn03", &Level53::ziBtn03, &Level53::OnClickError)
      .Click("ziBtn04", &Level53::ziBtn04, &Level53::OnClickError)
      .Method("OnClickRight", &Level53::OnClickRight)
      .Method("OnClickError", &Level53::OnClickError);
}
