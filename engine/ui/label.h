// label.h: a text on a rect (wrapping Chinese between characters, nine alignments)
#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace mv {

class Label : public Graphic {
 public:
  std::string text;
  float fontSize = 32;  // canvas units
  bool bold = false;
  int alignment = static_cast<int>(TextAlign::MiddleCenter);  // TextAlign value
  bool wrap = true;
  float lineSpacing = 1;

  Label() {
    AddRole(kGraphic);
    raycastTarget = false;
    color = {0.2f, 0.2f, 0.2f, 1};
  }
  void SetText(const std::string& t) { text = t; }
  void BuildDraw(DrawList& list, const DrawPlace& place) override;
  // The text's size when laid out in the current rect width (or unwrapped).
  Vec2 PreferredSize() const override;
};

}  // namespace mv
