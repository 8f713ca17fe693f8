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

  // Puts `image`'s pivot under the pointer, in its parent's space, as far as the play area
  // lets it: the picture stays wholly inside it (see KeepInPlayArea).
  void MoveImage(mv::GameObject* image);
  // Shifts `image` the least way that puts its rect inside the play area: the level area of
  // the level screen it lies in (between the top and bottom bars), else the canvas, so a
  // dropped picture is never lost under a bar or past the screen's edge. A picture larger than
  // the area along an axis is centred on it.
  void KeepInPlayArea(mv::GameObject* image);
  // Sets the alpha of the label and of the image on `clearObj` to currentColor / 255.
  void ClearColor(float currentColor, mv::GameObject* clearObj);
};
