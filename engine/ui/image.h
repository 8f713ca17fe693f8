// image.h: a picture or a plain colour on a rect, optionally filled, rounded or greyed
#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace mv {

class Image : public Graphic {
 public:
  enum FillKind { Simple = 0, FilledHorizontal = 1, FilledVertical = 2, FilledRadial = 3 };

  // Resource path of the picture ("Level/apple", a PNG or an emoji descriptor); empty = colour.
  std::string picture;
  int fill = Simple;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float cornerRadius = 0;  // canvas units; -1 = round
  bool preserveAspect = false;

  Image() { AddRole(kGraphic); }
  void SetPicture(const std::string& path) { picture = path; }
  void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
  void BuildDraw(DrawList& list, const DrawPlace& place) override;
};

}  // namespace mv
