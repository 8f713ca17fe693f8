// level52.cpp: level 52, the flight of the arrow, the hit on the star and the growing arrow
#include "game/puzzles/level52.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/time/coroutine.h"
#include "engine/ui/button.h"

// A shot starts the flight animation and a coroutine that ends it after a fixed time. Meanwhile
// Update measures the tip against the star every frame and, on a hit, freezes both and schedules
// the pass. isShoot and isOver tie these together, blocking a second shot and telling the
// coroutine whether the flight was a miss.
MV_COMPONENT(Level52, LevelBase) {
  MV_FIELD(jianObj);
  MV_CLICK(shootBtn, OnClickShoot);
  MV_FIELD(point);
  MV_FIELD(star);
  MV_METHOD(OnClickShoot);
  MV_METHOD(DownJian);
}

void Level52::Start() {
  if (jianObj) firstPos = jianObj->gameObject()->localPosition();
}

void Level52::OnClickShoot() {
  if (isOver || isShoot || !jianObj) return;
  isShoot = true;
  shotAt = LevelTime();
  jianObj->Play("jianAnimation");
  mv::StartCoroutine(this, ShootOver());
}

void Level52::Update() {
  if (!isShoot || isOver || !point || !star) return;
  if (mv::Distance(point->position().xy(), star->position().xy()) >= kHitDistance) return;
  // Arrow and star stop where they met.
  if (jianObj) jianObj->SetEnabled(false);
  if (auto* moving = star->GetComponent<mv::Animator>()) moving->SetEnabled(false);
  isOver = true;
  // Waits only for what is left of the flight: a shot at 10.0 that hits at 10.6 gives 10.0 + 1.5 -
  // 10.6 = 0.9 seconds.
  PassAfter(shotAt + kFlightSeconds - LevelTime());
}

mv::Coroutine Level52::ShootOver() {
  co_await mv::WaitForSeconds{kFlightSeconds};
  isShoot = false;
  if (jianObj) jianObj->gameObject()->SetLocalPosition(firstPos);
  if (isOver) mv::LogInfo("------游戏结束--------");
  else Error("");
}

void Level52::DownJian() {
  if (!isOver && jianObj) mv::StartCoroutine(this, JianLongAnim(jianObj->gameObject()));
}

mv::Coroutine Level52::JianLongAnim(mv::Ref<mv::GameObject> rect) {
  // Each growth restarts at 227 whatever the current height, and ends at 227 + 100 * 6 = 827.
  float length = kShortLength;
  for (int i = 0; i < kGrowFrames; ++i) {
    length += kGrowStep;
    if (rect) rect->SetSizeDelta({rect->sizeDelta().x, length});
    co_await mv::NextFrame{};
  }
}
