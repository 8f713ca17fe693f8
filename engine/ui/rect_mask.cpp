// rect_mask.cpp: registration of the clipping rect
#include "engine/ui/rect_mask.h"

#include "engine/core/registration.h"

namespace mv {
MV_COMPONENT(RectMask, Component) {}
}  // namespace mv
