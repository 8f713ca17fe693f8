// level05.h: level 5, a blackout: rubbing the dark overlay lightens it until a way out shows
#pragma once
#include "game/level/level_base.h"
#include "game/level/rub_fade.h"

namespace mv {
class Button;
class Image;
}  // namespace mv

class Level5 : public LevelBase {
 public:
  // Steps of 1; below 30 the pass button shows: the 226th step from 255.
  static constexpr RubFade kRub{1, 30};

  mv::Ref<mv::Button> PassButton;  // hidden until the overlay is light enough
  mv::Ref<mv::Image> DarkImage;
  mv::Ref<mv::Button> Button01, Button02, Button03;
  float colorDark = 255;

  void ChooseBtutton01() { Error(""); }
  void ChooseBtutton02() { Error(""); }
  void ChooseBtutton03() { Error(""); }
  // One step of lightening; the template binds it to the pointer dragging over the overlay.
  void EnterImage();
  void OnPassLevel() { PassLevel(); }

  void Start() override;
};
