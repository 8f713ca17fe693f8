// label.cpp: what a label draws and how big its text is
#include "engine/ui/label.h"

#include "engine/core/reflect.h"
#include "engine/render/text_metrics.h"

namespace mv {

MV_COMPONENT(Label, Component) {
  r.Field("text", &Label::text)
      .Field("fontSize", &Label::fontSize)
      .Field("bold", &Label::bold)
      .Field("alignment", &Label::alignment)
      .Field("wrap", &Label::wrap)
      .Field("lineSpacing", &Label::lineSpacing)
      .Field("color", &Label::color)
      .Field("raycastTarget", &Label::raycastTarget);
}

void Label::BuildDraw(DrawList& list, const Vec2 corners[4], float pixelsPerUnit, const DrawCommand& base) {
  if (color.a <= 0 || text.empty()) return;
  DrawCommand& cmd = list.Add();
  cmd = base;
  cmd.kind = DrawCommand::Kind::Text;
  for (int i = 0; i < 4; ++i) cmd.corners[i] = corners[i];
  cmd.color = color;
  cmd.text.text = text;
  cmd.text.fontSize = fontSize * pixelsPerUnit;
  cmd.text.bold = bold;
  cmd.text.align = static_cast<TextAlign>(alignment);
  cmd.text.wrap = wrap;
  cmd.text.lineSpacing = lineSpacing;
}

Vec2 Label::PreferredSize() const {
  float width = wrap ? gameObject()->rectSize().x : 0;
  TextLayout layout = Metrics().Layout(text, fontSize, bold, width, lineSpacing);
  return {layout.width, layout.height};
}

}  // namespace mv
