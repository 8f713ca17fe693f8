// level59.h: level 59, light the star: drag any small star onto the dark one, then tap it
#pragma once
#include "game/level/level_base.h"

class Level59 : public LevelBase {
 public:
  // A star lights the dark one once it comes closer than this (local positions, same parent).
  static constexpr float kLightWithin = 30;

  // The five small stars the player drags; each carries a button. They share `point`'s parent.
  mv::Ref<mv::GameObject> moveTrans01, moveTrans02, moveTrans03, moveTrans04, moveTrans05;
  mv::Ref<mv::GameObject> point;  // the dark star; carries a button and an image
  int index = 0;                  // drag events since the last reset
  bool isLightStar = false;       // one way: the dark star is lit

  void Start() override;
  // Drag steps; the template binds each to dragging its own star.
  void MoveTrans01() { MoveStar(moveTrans01); }
  void MoveTrans02() { MoveStar(moveTrans02); }
  void MoveTrans03() { MoveStar(moveTrans03); }
  void MoveTrans04() { MoveStar(moveTrans04); }
  void MoveTrans05() { MoveStar(moveTrans05); }
  // Lights the dark star when `moveTrans` lies close to it; the star is used up.
  void CheckPoint(mv::GameObject* moveTrans);
  // A click on a small star: after a bare tap it is a wrong move, after a drag it only ends it.
  void OnClickErrorBtn();
  // A click on the dark star: passes once it is lit.
  void OnClickSureBtn();

 private:
  void MoveStar(const mv::Ref<mv::GameObject>& star);
};
