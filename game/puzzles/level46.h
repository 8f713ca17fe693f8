// level46.h: level 46, the claw machine: stop the swinging claw over a prize and grab it
#pragma once
#include <vector>

#include "game/level/level_base.h"

namespace mv {
class Animator;
class Button;
class Coroutine;
struct CoroutineId;
}  // namespace mv

class Level46 : public LevelBase {
 public:
  static constexpr float kArmWidth = 59;
  static constexpr float kRestHeight = 270;  // the arm's height while it swings
  static constexpr float kStepHeight = 2;    // per step, 100 steps down and 100 up
  static constexpr int kSteps = 100;
  static constexpr double kStepSeconds = 0.01;
  static constexpr float kGrabReach = 3;  // world units between a prize and the gripping point

  std::vector<mv::Ref<mv::GameObject>> diamons;  // the prizes, tried in this order
  mv::Ref<mv::GameObject> zhua;                  // the arm; its lower end carries the claw
  mv::Ref<mv::GameObject> zhuaPoint;             // the gripping point at the arm's lower end
  mv::Ref<mv::Button> starBtn;
  mv::Ref<mv::Animator> anim;  // the swing of zhua, taken at Start
  bool isZhua = false;         // a grab is under way

  // The grab button: stops the swing and sends the claw down, unless it is already on its way.
  void OnClickGame();
  // Down and grip; with a prize the pass is decided at once and follows the way up, without
  // one the claw goes up and swings again.
  mv::Coroutine starZhua();
  void Start() override;

 private:
  void SetArmHeight(float h);
  // Raises the arm from height `h` back to rest; empty, the swing starts again.
  mv::Coroutine RaiseArm(float h, bool caught);
  // The first prize in array order near enough to the gripping point, or null.
  mv::GameObject* PrizeInReach() const;
};
