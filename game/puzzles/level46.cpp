// level46.cpp: level 46, the claw's grab: lower the arm, grip what lies under it, raise, judge
#include "game/puzzles/level46.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/time/coroutine.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level46, LevelBase) {
  MV_FIELD(diamons);
  MV_FIELD(zhua);
  MV_FIELD(zhuaPoint);
  MV_CLICK(starBtn, OnClickGame);
  MV_FIELD(isZhua);
  MV_METHOD(OnClickGame);
}

void Level46::Start() {
  if (zhua) anim = zhua->GetComponent<mv::Animator>();
}

void Level46::OnClickGame() {
  if (isZhua) return;
  // The claw stops where it is, so it goes straight down from there.
  if (anim) anim->SetSpeed(0);
  isZhua = true;
  mv::StartCoroutine(this, starZhua());
}

mv::Coroutine Level46::starZhua() {
  float h = kRestHeight;
  co_await mv::WaitForSeconds{kStepSeconds};
  for (int i = 0; i < kSteps; ++i) {
    h += kStepHeight;
    SetArmHeight(h);
    co_await mv::WaitForSeconds{kStepSeconds};
  }
  mv::GameObject* caught = PrizeInReach();
  if (caught) {
    // Under the gripping point the prize rides up with the claw.
    caught->SetParent(zhuaPoint.get());
    caught->SetLocalPosition({0, 0, 0});
    caught->SetLocalScale({1, 1, 1});
    mv::LogInfo("==========抓到钻石了=========");
    PassAfter(RaiseArm(h, true));
  } else {
    mv::StartCoroutine(this, RaiseArm(h, false));
  }
}

mv::Coroutine Level46::RaiseArm(float h, bool caught) {
  for (int i = 1; i <= kSteps; ++i) {
    h -= kStepHeight;
    SetArmHeight(h);
    if (i < kSteps) co_await mv::WaitForSeconds{kStepSeconds};
  }
  if (caught) co_return;
  isZhua = false;
  if (anim) anim->SetSpeed(1);
}

void Level46::SetArmHeight(float h) {
  if (zhua) zhua->SetSize({kArmWidth, h});
}

mv::GameObject* Level46::PrizeInReach() const {
  if (!zhuaPoint) return nullptr;
  mv::Vec2 point = zhuaPoint->position().xy();
  for (const auto& prize : diamons) {
    if (!prize) continue;
    if (mv::Distance(prize->position().xy(), point) < kGrabReach) return prize.get();
  }
  return nullptr;
}
