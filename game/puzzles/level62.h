// level62.h: level 62, the colour of memories: a tap on the clock clears the haze and brings the grey picture's colour back
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
class Coroutine;
class Image;
struct CoroutineId;
}  // namespace mv

class Level62 : public LevelBase {
 public:
  // The cover fades from this opacity (0–255 units) in kFadeSteps equal steps down to 0.
  static constexpr float kCoverStart = 252.45f;
  static constexpr int kFadeSteps = 100;
  static constexpr double kFadeWait = 0.01;  // seconds between cover steps
  // Then the picture's saturation rises from 0 to 1 in kColourSteps steps.
  static constexpr int kColourSteps = 100;
  static constexpr double kColourWait = 0.03;  // seconds between colour steps

  mv::Ref<mv::Button> clockBtn;  // the clock; hidden once tapped, so it works once
  mv::Ref<mv::Image> imgBg;      // the haze over the picture; it and a label on it fade out
  // The picture, reached for its material: "_Saturation" 0 is grey, 1 full colour. The
  // template sets its value before the clock is tapped; only ShowFixColor changes it.
  mv::Ref<mv::Image> fixShader;

  void OnClickClock();
  // Fades the haze out, brings the colour back, then passes.
  mv::Coroutine ShowFixColor();

 private:
  void SetSaturation(float s);
  void SetCover(float opacity);
};
