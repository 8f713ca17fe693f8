// level43.h: level 43, old photos: wipe the dust off all four to pass
#pragma once
#include "game/level/level_base.h"

class Level43 : public LevelBase {
 public:
  // The four dust covers, one over each photo; each carries an image or a label.
  mv::Ref<mv::GameObject> img01, img02, img03, img04;
  // Remaining opacity of each cover in 0–255 units; a template may start them lower.
  float color1 = 255, color2 = 255, color3 = 255, color4 = 255;

  // One wipe of one cover each; the template binds them to dragging over that cover.
  void ClearImageO1() { Wipe(color1, img01); }
  void ClearImageO2() { Wipe(color2, img02); }
  void ClearImage03() { Wipe(color3, img03); }
  void ClearImageO4() { Wipe(color4, img04); }
  // Passes once all four are wiped.
  void CheckPassLevel();

 private:
  // A wiped cover keeps its last opacity (30/255) and only asks whether the level is done.
  void Wipe(float& color, const mv::Ref<mv::GameObject>& img);
};
