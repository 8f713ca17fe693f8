// level05.h: level 5, a blackout: rubbing the dark overlay lightens it until a way out shows
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
class Image;
}  // namespace mv

class Level5 : public LevelBase {
 public:
  // Below this opacity (0–255) the pass button shows: the 226th step from 255.
  static constexpr float kShowBelow = 30;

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
  void PassLevel() override { LevelBase::PassLevel(); }

  void Start() override;
};
