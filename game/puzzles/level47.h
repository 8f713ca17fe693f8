// level47.h: level 47, which ring fits: drop her finger on the rings until one is right
#pragma once
#include <vector>

#include "game/level/level_base.h"

class Level47 : public LevelBase {
 public:
  static constexpr float kFit = 30;      // local units between the finger and the right ring
  static constexpr int kCandidates = 4;  // only the first four rings can be the right one

  mv::Ref<mv::GameObject> yard;                // the finger the player drags onto a ring
  std::vector<mv::Ref<mv::GameObject>> rings;  // each carries a button; tapping one is wrong
  mv::Vec3 firsPos;                            // where the finger starts
  mv::Ref<mv::GameObject> curRing;             // the right ring, drawn at Start

  void OnClickError() { Error(""); }
  // Bound by the template to the finger's drag.
  void DragYard();
  // Bound by the template to the finger's release: passes on the right ring, else puts it back.
  void UpPoint();
  void Start() override;
};
