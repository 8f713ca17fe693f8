// level15_item.h: level 15's flying figure: a tap lifts it, it falls ever faster, overlaps judge
#pragma once
#include "engine/core/object.h"
#include "game/shell/event_manager.h"

class Level15;

class Level15Item : public mv::Component {
 public:
  static constexpr float kMaxFall = 3;     // `index` stops growing here
  static constexpr float kFallStep = 0.08f;  // added to `index` every frame
  static constexpr float kLift = 0.5f;     // world units per frame per unit of `index`

  mv::Ref<Level15> level15;  // found among the ancestors
  Notification Success;  // overlapped "home"
  Notification Fail01;   // overlapped a "wall"
  Notification Fail02;   // overlapped anything else
  // The fall factor: the figure moves down kLift × index every frame of a run; a tap sets −1.
  float index = 0;

  void Start() override;
  void Update() override;
  // Acted on whether or not a run is on.
  void OnTriggerEnter2D(mv::GameObject* other) override;
};
