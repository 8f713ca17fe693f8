// level49.h: level 49, the real diamond: knock the diamonds together, the real one never breaks
#pragma once
#include <vector>

#include "game/level/level_base.h"

class Level49 : public LevelBase {
 public:
  static constexpr float kKnock = 30;  // local units between two diamonds that touch
  static constexpr int kCount = 4;

  std::vector<mv::Ref<mv::GameObject>> diamonds;   // each with its own image and name
  std::vector<mv::Ref<mv::GameObject>> breakDias;  // the broken look of each, same order
  int index = 0;      // the real diamond, drawn at Start
  int moveIndex = 0;  // drag events since the last tap or drag end
  std::vector<mv::Vec2> homes;  // each diamond's place at Start, where it is set aside broken

  // Bound by the template to each diamond's drag.
  void MoveDiamond01() { MoveDiamond(0); }
  void MoveDiamond02() { MoveDiamond(1); }
  void MoveDiamond03() { MoveDiamond(2); }
  void MoveDiamond04() { MoveDiamond(3); }
  // Breaks one diamond if `diamond` touches a whole one: the other, unless that is the real one.
  void CheckDiamond(mv::GameObject* diamond, mv::GameObject* breakDia);
  // Bound to each diamond's click: a tap passes once every fake is broken; after a drag it
  // only ends the drag.
  void OnClickDiamond();
  // Bound to each diamond's drag end, so a drag whose release makes no click is not taken for
  // part of the next tap.
  void EndDiamondDrag() { moveIndex = 0; }
  void Start() override;

 private:
  void MoveDiamond(int i);
  bool Broken(int i) const;
  // Diamond i breaks and is set aside: back to its own starting place, drawn beneath every
  // whole diamond, so a broken fake never hides the real one and no two captions lie on top
  // of each other.
  void Break(int i, mv::GameObject* breakDia);
  int IndexOf(const mv::GameObject* diamond) const;
};
