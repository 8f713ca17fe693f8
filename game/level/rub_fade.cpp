// rub_fade.cpp: a rub that also shows the wear on the thing rubbed
#include "game/level/rub_fade.h"

#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

bool RubFade::RubOn(float& opacity, mv::GameObject* target) const {
  bool gone = Rub(opacity);
  if (target) LevelManager::Instance()->GetLevelTools()->ClearColor(opacity, target);
  return gone;
}
