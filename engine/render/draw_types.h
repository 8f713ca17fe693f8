// draw_types.h: the small value types that graphics and layouts name without the draw list
#pragma once
#include <cstdint>

namespace mv {

// Pixel rectangle, origin top-left of the display.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

enum class TextAlign : uint8_t { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
                                 MiddleRight, LowerLeft, LowerCenter, LowerRight };

// What a draw command draws (DrawCommand::Kind).
enum class DrawKind : uint8_t { Image, Text };

}  // namespace mv
