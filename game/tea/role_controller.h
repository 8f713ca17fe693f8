// role_controller.h: one customer figure: walk in, order, pay, wait for its dialogue, walk out
#pragma once
#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/shell/data_table.h"
#include "game/tea/role_point.h"

namespace mv {
// Holds the state of one customer visit. isMove marks the walk in, isBuy and isGod mark the order
// and the collection as done, and isBuyOver lasts from the collection until the figure is out.
// RoleEnterMove resets these flags, so one figure can serve visit after visit.
class Coroutine;
struct CoroutineId;
}  // namespace mv

enum class RoleState { Idle = 0, Buy = 1, Walk = 2, Back = 3 };

class RoleController : public mv::Component {
 public:
  // Seconds of the order and collect countdowns, and the pause before collecting.
  static constexpr int COUNTDOWN_STEPS = 99;
  // 99 steps and a last one make 100 * 0.05 = 5 s to order, and 100 * 0.02 = 2 s to collect.
  static constexpr double BUY_STEP = 0.05;
  static constexpr double GOD_DELAY = 3;
  static constexpr double GOD_STEP = 0.02;
  static constexpr float ARRIVE_DISTANCE = 3;

  mv::Ref<mv::Image> teaImg;
  mv::Ref<mv::Button> buyBtn;
  mv::Ref<mv::Image> buyPro;
  mv::Ref<mv::Button> godBtn;
  mv::Ref<mv::Image> godPro;
  mv::Ref<mv::Image> teaQPIcon;
  mv::Ref<mv::Animator> roleAnim;

  bool isMove = false;
  bool isBuyOver = false;
  mv::Ref<mv::Animator> anim;
  // Replaced during a visit by 10 on the way in and -10 on the way out.
  float speed = 500;
  // In local coordinates: the place on the way in, firstPos on the way out.
  mv::Vec3 targetPos{};
  int talkId = 0;
  mv::Vec3 firstPos{};
  mv::Ref<RolePoint> curTarget;
  bool isBuy = false;
  bool isGod = false;
  Framework::Data::TeaPtr curTea;
  int curBuyId = 0;
  bool hasTalk = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  void RoleEnterMove(RolePoint* target, int talkId, int buyId);
  void RoleByIdle();
  void OnClickBuy();
  void OnClickGod();
  void RoleOutMove();
  void TalkOver();

 private:
  mv::Coroutine showBuy();
  mv::Coroutine showGod();
  static int StepsDone(double t0, double step);
  bool Near(const mv::Vec3& a, const mv::Vec3& b) const;
  void Play(const mv::Ref<mv::Animator>& player, const char* state);
  bool started_ = false;
};
