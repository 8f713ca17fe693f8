// label.cpp: what a label draws and how big its text is
#include "engine/ui/label.h"

#include "engine/core/registration.h"
#include "engine/render/draw_list.h"
#include "engine/render/text_metrics.h"

namespace mv {

// Turns a text into a draw command and measures it for layout groups. Both go through the same
// text, size, bold and line spacing, but drawing scales to pixels while measuring stays in canvas
// units.
MV_COMPONENT(Label, Component) {
  MV_FIELD(text);
  MV_FIELD(fontSize);
  MV_FIELD(bold);
  MV_FIELD(alignment);
  MV_FIELD(wrap);
  MV_FIELD(lineSpacing);
  MV_FIELD(color);
  MV_FIELD(raycastTarget);
}

void Label::BuildDraw(DrawList& list, const DrawPlace& place) {
  if (color.a <= 0 || text.empty()) return;
  DrawCommand& cmd = AddCommand(list, place, DrawCommand::Kind::Text);
  cmd.text.text = text;
  cmd.text.fontSize = fontSize * place.pixelsPerUnit;
  cmd.text.bold = bold;
  cmd.text.align = static_cast<TextAlign>(alignment);
  cmd.text.wrap = wrap;
  cmd.text.lineSpacing = lineSpacing;
}

Vec2 Label::PreferredSize() const {
  // A width of 0 asks for unwrapped text. When wrapping, the height follows the rect's current
  // width, so set that width before asking.
  float width = wrap ? gameObject()->rectSize().x : 0;
  TextLayout layout = Metrics().Layout(text, fontSize, bold, width, lineSpacing);
  return {layout.width, layout.height};
}

}  // namespace mv
