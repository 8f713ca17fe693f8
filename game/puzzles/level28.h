// level28.h: level 28, a cold remedy: drag the hot water and the 999 granules into the cup, in either order
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Image;
}

class Level28 : public LevelBase {
 public:
  // An ingredient is in once its centre comes closer than this to the cup's centre.
  static constexpr float kInCup = 30;
  static constexpr float kFillWithout = 0.15f;  // the drink's fill before the water is in

  mv::Color WaterColor;  // the drink with water only
  mv::Color Color999;    // the drink once the granules are in
  mv::Ref<mv::GameObject> RectWater;
  mv::Ref<mv::GameObject> Rect999;
  mv::Ref<mv::GameObject> RectPot;  // the cup; a sibling of the two ingredients
  mv::Ref<mv::Image> WaterImage;    // the drink, filled from the bottom
  bool have999 = false;
  bool haveWater = false;

  // Drag steps; the template binds each to dragging its ingredient.
  void MoveWater();
  void Move999();
  // Redraws the drink; passes once both are in.
  void GetHotWater999();

 private:
  // Moves `rect` to the pointer; at the cup it goes in (hidden) and sets `inCup`.
  void MoveIn(mv::GameObject* rect, bool& inCup);
};
