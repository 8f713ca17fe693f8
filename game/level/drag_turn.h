// drag_turn.h: turning a hand or a needle by dragging sideways, one degree per frame of movement
#pragma once
#include <optional>

#include "engine/core/math.h"

// One frame of the primary pointer. The press frame records the pointer in `lastPos` and gives
// nothing; while held it gives this frame's turn in degrees (+1 when the pointer moved left, −1
// when it moved right, however far; 0 without sideways movement) and records the pointer;
// otherwise nothing.
std::optional<float> SidewaysTurn(mv::Vec2& lastPos);
