// level48.h: level 48, the bouquet: drag the right two flowers in, then wrap it
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level48 : public LevelBase {
 public:
  static constexpr float kInto = 30;  // local units between a flower and the bouquet

  mv::Ref<mv::GameObject> flower01, flower02, flower03, flower04;  // loose while shown
  mv::Ref<mv::GameObject> flowers1;  // the open bouquet the flowers go into
  mv::Ref<mv::GameObject> flowers2;  // the wrapped bouquet
  mv::Ref<mv::Button> packBtn;
  mv::Vec3 firstPos01, firstPos02, firstPos03, firstPos04;

  // Bound by the template to each flower's drag.
  void MoveFlower01() { MoveFlower(flower01.get()); }
  void MoveFlower02() { MoveFlower(flower02.get()); }
  void MoveFlower03() { MoveFlower(flower03.get()); }
  void MoveFlower04() { MoveFlower(flower04.get()); }
  bool CheckFlower(mv::GameObject* flower) const;
  // Passes with exactly flowers 2 and 4 in the bouquet; otherwise a wrong move that loosens all.
  void PackFlower();
  void Start() override;

 private:
  // Under the pointer; gone into the bouquet as soon as it is near enough, even mid-drag.
  void MoveFlower(mv::GameObject* flower);
  static bool Loose(const mv::Ref<mv::GameObject>& flower) { return flower && flower->activeSelf(); }
  void ResetFlowers();
};
