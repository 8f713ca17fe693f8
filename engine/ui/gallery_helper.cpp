// gallery_helper.cpp: applying the template's material values to the graphic
#include "engine/ui/gallery_helper.h"

#include "engine/core/registration.h"
#include "engine/ui/graphic.h"

namespace mv {

MV_COMPONENT(GalleryHelper, Component) {
  MV_FIELD(saturation);
}

void GalleryHelper::OnEnable() {
  if (auto* g = GetComponent<Graphic>()) g->material.SetFloat("_Saturation", saturation);
}

}  // namespace mv
