// graphic.h: the base of everything drawn on the canvas (image, label) and hit by the pointer
#pragma once
#include <map>
#include <string>

#include "engine/core/object.h"
#include "engine/render/draw_types.h"

namespace mv {

struct DrawCommand;
struct DrawList;

// Float parameters of how a picture is drawn ("_Saturation": 0 grey .. 1 full colour).
class Material {
 public:
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name, float def = 0) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? def : it->second;
  }
  bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }

 private:
  std::map<std::string, float> floats_;
};

// Where a graphic is drawn this frame: its rect in display pixels and the clip around it.
struct DrawPlace {
  Vec2 corners[4];          // bottom-left, top-left, top-right, bottom-right
  float width = 0, height = 0;
  bool clipped = false;
  PixelRect clip;
  float pixelsPerUnit = 1;
  Color tint{};             // a button's pressed or disabled look
};

class Graphic : public Component {
 public:
  Color color;
  // Takes pointer hits (alpha 0 still does, as in the usual engines).
  bool raycastTarget = true;
  Material material;

  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  void SetAlpha(float a) { color.a = a; }

  // Appends what this graphic draws at `place`.
  virtual void BuildDraw(DrawList& list, const DrawPlace& place) = 0;
  // Preferred size in canvas units (content size fitter, layout groups); <0 = none.
  virtual Vec2 PreferredSize() const { return {-1, -1}; }

 protected:
  // A command of the list filled with the place and this graphic's tinted colour; the caller
  // fills the image or text part. Reuses the list's storage from earlier frames.
  DrawCommand& AddCommand(DrawList& list, const DrawPlace& place, DrawKind kind) const;
};

}  // namespace mv
