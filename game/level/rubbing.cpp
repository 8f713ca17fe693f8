// rubbing.cpp: one step of wiping a text away with a finger
#include "game/level/rubbing.h"

#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

namespace {
constexpr float kStep = 5;
constexpr float kGoneBelow = 30;
}  // namespace

bool RubStep(float& opacity, mv::GameObject* target) {
  opacity -= kStep;
  LevelManager::Instance()->GetLevelTools()->ClearColor(opacity, target);
  return opacity < kGoneBelow;
}
