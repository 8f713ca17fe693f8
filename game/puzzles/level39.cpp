// level39.cpp: level 39, one of four: three answers are wrong moves, the fourth passes
#include "game/puzzles/level39.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level39, LevelBase) {
  r.Click("j01btn", &Level39::j01btn, &Level39::OnClickError)
      .Click("j02btn", &Level39::j02btn, &Level39::OnClickError)
      .Click("j03btn", &Level39::j03btn, &Level39::OnClickError)
      .Click("j04btn", &Level39::j04btn, &Level39::PassLevel)
      .Method("OnClickError", &Level39::OnClickError);
}
