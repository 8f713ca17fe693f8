// level11.h: level 11, in the rain the bus is out of reach: the taxi in the traffic is the way
#pragma once
#include <vector>

#include "game/level/level_base.h"

namespace mv {
class Button;
}

class Level11 : public LevelBase {
 public:
  // World units and world units per second.
  static constexpr float kStepSpeed = 20;      // the figure's speed during the frame of a tap
  static constexpr float kBusSpeed = 5;
  static constexpr float kCarSpeed = 8;
  static constexpr float kBusLeavesFrom = 0;   // the figure's x past which the bus drives off
  static constexpr float kTrafficFrom = -23;   // the figure's x past which the traffic moves
  static constexpr float kBusGone = 40;        // the bus's x past which the level starts again

  std::vector<mv::Ref<mv::GameObject>> RightCars;  // drive towards −x
  std::vector<mv::Ref<mv::GameObject>> LeftCars;   // drive towards +x
  mv::Ref<mv::GameObject> SelfObj;
  mv::Ref<mv::GameObject> BusObj;
  mv::Ref<mv::Button> StartRun;

  // One frame's worth of running: the figure advances only while the player keeps tapping.
  void Run();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
};
