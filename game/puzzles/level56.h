// level56.h: level 56, join the two halves of a heart, then put the whole heart into its slot
#pragma once
#include "game/level/level_base.h"

class Level56 : public LevelBase {
 public:
  // Local positions closer than this join the halves, or put the heart in the slot.
  static constexpr float kNear = 30;

  // The two halves; they and the slot share one parent, so their local positions compare.
  mv::Ref<mv::GameObject> moveTrans01;
  mv::Ref<mv::GameObject> moveTrans02;  // carries an image; it becomes the joined heart
  mv::Ref<mv::GameObject> tyTrans;      // the slot
  bool isStep01 = false;                // the halves are joined (one way)
  bool dragging = false;                // a half has moved under the finger since the press

  // Drag steps; the template binds each to dragging its half.
  void MoveTrans1();
  void MoveTrans2();
  // Joins the halves as soon as they come close, during the drag.
  void CheckOver();
  // The release of a drag of either half: passes when the joined heart lies on the slot, so
  // a half let go onto the other lying there passes too. A drop elsewhere is no error; the
  // heart stays where it was dropped.
  void UpMove();
  // Judges the release of a drag here rather than through the half's pointer-up: a half
  // hidden by the join mid-drag gets no pointer-up.
  void Update() override;

 private:
  static float Apart(const mv::GameObject& a, const mv::GameObject& b);
};
