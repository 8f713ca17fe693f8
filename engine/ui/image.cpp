// image.cpp: what an image draws
#include "engine/ui/image.h"

#include "engine/core/registration.h"
#include "engine/render/draw_list.h"

namespace mv {

// Turns the image's fields into a draw command, scaling the corner radius to pixels and clamping
// the fill amount and saturation.
MV_COMPONENT(Image, Component) {
  MV_FIELD(picture);
  MV_FIELD(color);
  MV_FIELD(raycastTarget);
  MV_FIELD(fill);
  MV_FIELD(fillAmount);
  MV_FIELD(fillOrigin);
  MV_FIELD(fillClockwise);
  MV_FIELD(cornerRadius);
  MV_FIELD(preserveAspect);
}

void Image::BuildDraw(DrawList& list, const DrawPlace& place) {
  // Tests the image's own alpha, before the place's tint: a fully transparent image adds no
  // command.
  if (color.a <= 0) return;
  DrawCommand& cmd = AddCommand(list, place, DrawCommand::Kind::Image);
  ImageDraw& d = cmd.image;
  d.picture = picture;
  // A negative radius means round and stays -1; scaled, it would vary with the display.
  d.cornerRadius = cornerRadius < 0 ? -1 : cornerRadius * place.pixelsPerUnit;
  d.fill = fill == FilledHorizontal ? FillMethod::Horizontal
           : fill == FilledVertical ? FillMethod::Vertical
           : fill == FilledRadial   ? FillMethod::Radial360
                                    : FillMethod::None;
  d.fillAmount = Clamp01(fillAmount);
  d.fillOrigin = fillOrigin;
  d.fillClockwise = fillClockwise;
  d.saturation = Clamp01(material.GetFloat("_Saturation", 1));
  d.preserveAspect = preserveAspect;
}

}  // namespace mv
