// level12.h: level 12, a confession wheel left to chance, and a needle that can be turned by hand
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level12 : public LevelBase {
 public:
  static constexpr float kSpinSpeed = 500;  // degrees per second, clockwise
  static constexpr int kMinSpinFrames = 100;
  static constexpr int kMaxSpinFrames = 300;  // exclusive
  static constexpr float kMeetDistance = 1.5f;  // world units between the two marker points

  mv::Ref<mv::GameObject> TurnTable;
  bool IsStop = false;  // true while the wheel spins
  mv::Ref<mv::Button> StrtTurnButton;
  int index = 0;      // length of the current spin in frames
  int TurnIndex = 0;  // frames spun so far
  mv::Ref<mv::GameObject> PointIndex;
  mv::Ref<mv::GameObject> Point01, Point02;  // on the wheel and on the needle
  mv::Vec2 FirstPos;  // pointer position of the previous frame while held

  // A new spin of a random number of frames; a click during a spin starts the count again.
  void OnStartTurn();
  bool PointsMeet() const;

  void Update() override;

 private:
  // True when the spin ended on the mark and passed the level.
  bool SpinStep();
  void NeedleStep();
};
