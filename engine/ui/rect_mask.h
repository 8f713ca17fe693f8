// rect_mask.h: clips the drawing and the pointer hits of everything beneath to this rect
#pragma once
#include "engine/core/object.h"

namespace mv {

class RectMask : public Component {
 public:
  RectMask() { AddRole(kMask); }
};

}  // namespace mv
