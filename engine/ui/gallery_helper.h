// gallery_helper.h: template-side settings of a graphic that have no field of their own (saturation)
#pragma once
#include "engine/core/object.h"

namespace mv {

// Sets the material of the graphic on its object when shown: "saturation" 0 draws it grey.
class GalleryHelper : public Component {
 public:
  float saturation = 1;
  void OnEnable() override;
};

}  // namespace mv
