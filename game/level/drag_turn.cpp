// drag_turn.cpp: the per-frame sideways turn of the primary pointer
#include "game/level/drag_turn.h"

#include "engine/ui/input.h"

std::optional<float> SidewaysTurn(mv::Vec2& lastPos) {
  mv::Vec2 now = mv::Input::pointerPosition;
  if (mv::Input::pointerWentDown) {
    lastPos = now;
    return std::nullopt;
  }
  if (!mv::Input::pointerHeld) return std::nullopt;
  float d = lastPos.x - now.x;
  lastPos = now;
  return d > 0 ? 1.0f : d < 0 ? -1.0f : 0.0f;
}
