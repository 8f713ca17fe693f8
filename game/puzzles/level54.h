// level54.h: level 54, the hidden thing: wipe the tablecloth away, then pick the fourth thing under it
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level54 : public LevelBase {
 public:
  mv::Ref<mv::GameObject> moveTrans01;  // the cover; carries an image or a label
  mv::Ref<mv::Button> itemBtn1, itemBtn2, itemBtn3;  // wrong choices
  mv::Ref<mv::Button> itemBtn4;  // the right one, once the cover is gone
  float color1 = 255;            // the cover's remaining opacity in 0–255 units

  // One wipe; the template binds it to dragging over the cover. Hidden once wiped.
  void ClearColor();
  void OnClickItem01() { Error(""); }
  void OnClickItem02() { Error(""); }
  void OnClickItem03() { Error(""); }
  // Right only once the cover is wiped: a guess through the cover does not count.
  void OnClickItem04();
};
