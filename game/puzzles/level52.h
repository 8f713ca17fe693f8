// level52.h: level 52, an arrow shot at a moving star; a press on the bow makes the arrow longer
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Animator;
class Button;
class Coroutine;
struct CoroutineId;
}  // namespace mv

class Level52 : public LevelBase {
 public:
  static constexpr float kFlightSeconds = 1.5f;  // from the shot to its judgement
  static constexpr float kHitDistance = 2;       // world units between the tip and the star
  static constexpr float kShortLength = 227;     // the arrow's height before each growth
  static constexpr float kGrowStep = 6;          // added every frame of a growth
  static constexpr int kGrowFrames = 100;

  mv::Ref<mv::Animator> jianObj;  // on the arrow; its state "jianAnimation" is the flight
  mv::Ref<mv::Button> shootBtn;
  mv::Ref<mv::GameObject> point;  // the arrow's tip
  mv::Ref<mv::GameObject> star;   // kept moving by an animator of its own
  mv::Vec3 firstPos;              // the arrow's rest position
  bool isOver = false;            // the star has been hit
  bool isShoot = false;           // an arrow is in flight
  double shotAt = 0;              // level time of the shot in flight

  // Shoots, unless an arrow is in flight or the star is hit.
  void OnClickShoot();
  // Press on the bow: the arrow grows, unless the star is hit.
  void DownJian();

  void Start() override;
  void Update() override;

 private:
  // Ends the flight: the arrow goes back, and a miss is an error. A hit has decided the pass,
  // which comes as the flight ends.
  mv::Coroutine ShootOver();
  // Grows the arrow from its short length by one step a frame; each press runs its own.
  mv::Coroutine JianLongAnim(mv::Ref<mv::GameObject> rect);
};
