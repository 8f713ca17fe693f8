// level_tools.h: helpers many levels share: drag a picture with the pointer, fade a label or image
#pragma once
#include "engine/core/object.h"

namespace mv {
class Canvas;
}

class LevelTools : public mv::Component {
 public:
  mv::Ref<mv::Canvas> canvas;             // the object named "Canvas", found on first use
  mv::Ref<mv::GameObject> rectTransform;  // the canvas's rect
  mv::Vec2 pos;                           // the last pointer point in canvas coordinates

  // Puts `image`'s pivot under the pointer (also outside the canvas), in its parent's space.
  void MoveImage(mv::GameObject* image);
  // Sets the alpha of the label and of the image on `clearObj` to currentColor / 255.
  void ClearColor(float currentColor, mv::GameObject* clearObj);
};
