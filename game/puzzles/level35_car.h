// level35_car.h: one oncoming car of level 35: a random look, the drive down, the crash contact
#pragma once
#include <vector>

#include "engine/core/object.h"

class Level35;

class Level35Car : public mv::Component {
 public:
  static constexpr float kGoneBelow = -1000;  // local y past which the car is destroyed

  mv::Ref<mv::GameObject> carTrans;
  mv::Ref<Level35> levelController;
  std::vector<mv::Ref<mv::GameObject>> objs;  // alternative looks; one is shown

  void Start() override;
  void Update() override;
  // Solid and trigger colliders alike: only the player's car, named "car", counts.
  void OnCollisionEnter2D(mv::GameObject* other) override { Hit(other); }
  void OnTriggerEnter2D(mv::GameObject* other) override { Hit(other); }

 private:
  void Hit(mv::GameObject* other);
};
