// role_controller.cpp: a customer's walk, its order and collect countdowns, and its way out
#include "game/tea/role_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/time/coroutine.h"
#include "game/shell/data_manager.h"
#include "game/shell/event_manager.h"
#include "game/tea/tea_manager.h"

// Takes one customer figure through a visit. RoleEnterMove picks the tea and the target,
// FixedUpdate moves the figure, and on arrival RoleByIdle raises any dialogue and starts the order
// countdown. OnClickBuy charges the cost and starts the collect countdown; OnClickGod books the
// sale and the price and sends the figure out. Each countdown ends by calling the same handler as
// a tap, and the flags isBuy and isGod make the later of the two do nothing. hasTalk holds the
// figure until its dialogue is over.
MV_COMPONENT(RoleController, Component) {
  MV_FIELD(teaImg);
  MV_CLICK(buyBtn, OnClickBuy);
  MV_FIELD(buyPro);
  MV_CLICK(godBtn, OnClickGod);
  MV_FIELD(godPro);
  MV_FIELD(teaQPIcon);
  MV_FIELD(roleAnim);
  MV_FIELD(speed);
  MV_METHOD(OnClickBuy);
  MV_METHOD(OnClickGod);
}

namespace {
void Show(const mv::Ref<mv::Button>& b, bool on) {
  if (b) b->gameObject()->SetActive(on);
}
}  // namespace

// RoleEnterMove calls this too, so the guard keeps firstPos, the target of the way out, from being
// taken again in mid-walk.
void RoleController::Start() {
  if (started_) return;
  started_ = true;
  firstPos = gameObject()->localPosition();
  if (teaImg) teaImg->gameObject()->SetActive(false);
  Show(buyBtn, false);
  Show(godBtn, false);
}

void RoleController::OnEnable() {
  EventManager::Instance()->TalkOverEvent.Subscribe(this, [this] { TalkOver(); });
}

void RoleController::OnDisable() {
  if (EventManager* events = EventManager::Existing()) events->TalkOverEvent.Unsubscribe(this);
}

// A step need not land exactly on the target, so being within 3 units counts as arrived. A step of
// 6 units or more could jump over that window, and the figure would walk on.
bool RoleController::Near(const mv::Vec3& a, const mv::Vec3& b) const { return mv::Distance(a, b) < ARRIVE_DISTANCE; }

void RoleController::Play(const mv::Ref<mv::Animator>& player, const char* state) {
  if (player) player->Play(state);
}

void RoleController::FixedUpdate() {
  // Walking in and walking out share the step; the sign of speed picks the direction.
  const mv::Vec3 step = mv::Vec3{-1, 0, 0} * (mv::Time::fixedDeltaTime * speed);
  if (isMove) {
    gameObject()->Translate(step);
    if (Near(gameObject()->localPosition(), targetPos)) {
      isMove = false;
      RoleByIdle();
    }
  }
  if (isBuyOver && !hasTalk) {
    gameObject()->Translate(step);
    if (Near(gameObject()->localPosition(), targetPos)) {
      // The place is held through the whole walk out and given back here.
      if (curTarget) curTarget->isRole = false;
      curTarget = nullptr;
      isBuyOver = false;
      DataManager::Instance()->SetCurBuyId(curBuyId);
      Play(anim, "bAnimation");
    }
  }
}

void RoleController::RoleEnterMove(RolePoint* target, int talkId_, int buyId) {
  // A visit may come before this figure's first frame.
  Start();
  // Restarting from any phase: the old countdowns must not act on the new visit, and a place
  // still held from the old visit is given back.
  mv::StopAllCoroutines(this);
  if (curTarget && curTarget.get() != target) curTarget->isRole = false;
  curTarget = nullptr;

  curBuyId = buyId;
  curTea = TeaManager::Instance()->GetRandomTea();
  if (!curTea || !target) {
    mv::LogWarning("RoleController: visit " + std::to_string(buyId) + " not started (" +
                   (target ? "no sellable tea" : "no place") + ")");
    // A visit that does not start must not leave its place marked as taken.
    if (target) target->isRole = false;
    isMove = isBuyOver = hasTalk = false;
    return;
  }
  talkId = talkId_;
  curTarget = target;
  anim = gameObject()->GetComponent<mv::Animator>();
  Play(anim, "zAnimation");
  targetPos = target->gameObject()->localPosition();
  if (teaImg) teaImg->gameObject()->SetActive(false);
  Show(godBtn, false);
  Show(buyBtn, false);
  hasTalk = false;
  speed = 10;
  isMove = true;
  isBuyOver = false;
  isBuy = isGod = false;
}

void RoleController::RoleByIdle() {
  Play(anim, "bAnimation");
  Notification& talkEvent = EventManager::Instance()->TalkEvent;
  // hasTalk is set before Fire, so a dialogue that ends at once still finds it set. When Count()
  // is 0 it stays false, or the figure would be left waiting for a TalkOver.
  if (talkId > 0 && talkEvent.Count() > 0) {
    hasTalk = true;
    talkEvent.Fire();
  }
  mv::StartCoroutine(this, showBuy());
}

// The countdown steps are timed from the countdown's start, not from each resume, so it lasts
// (COUNTDOWN_STEPS + 1) steps at any frame rate or time scale; the bar loses 0.01 a step.
int RoleController::StepsDone(double t0, double step) {
  // The 1e-6 absorbs rounding: 0.15 / 0.05 comes out just below 3 in doubles and would be cut to
  // 2. After a slow frame, 0.27 s at 0.05 a step gives 5, so the bar skips ahead instead of
  // falling behind.
  return std::min(COUNTDOWN_STEPS, static_cast<int>((mv::Time::time - t0) / step + 1e-6));
}

mv::Coroutine RoleController::showBuy() {
  co_await mv::NextFrame{};
  Show(buyBtn, true);
  if (teaQPIcon && curTea) teaQPIcon->SetPicture("Milkytea/" + curTea->icon);
  const double t0 = mv::Time::time;
  if (buyPro) buyPro->SetFillAmount(0.99f);
  for (int k = 0; k < COUNTDOWN_STEPS;) {
    co_await mv::WaitForSeconds{t0 + (k + 1) * BUY_STEP - mv::Time::time};
    k = StepsDone(t0, BUY_STEP);
    if (buyPro) buyPro->SetFillAmount(0.99f - 0.01f * static_cast<float>(k));
  }
  co_await mv::WaitForSeconds{t0 + (COUNTDOWN_STEPS + 1) * BUY_STEP - mv::Time::time};
  // After a tap this still runs to its end and finds isBuy set, so the cost is charged once.
  OnClickBuy();
}

void RoleController::OnClickBuy() {
  if (isBuy || !curTea) return;
  isBuy = true;
  Play(roleAnim, "zzAnimation");
  Show(buyBtn, false);
  DataManager::Instance()->ChangeMoney(-curTea->cost);
  mv::LogInfo("----扣钱----" + std::to_string(curTea->cost));
  mv::StartCoroutine(this, showGod());
}

mv::Coroutine RoleController::showGod() {
  co_await mv::WaitForSeconds{GOD_DELAY};
  Show(godBtn, true);
  const double t0 = mv::Time::time;
  if (godPro) godPro->SetFillAmount(0.99f);
  for (int k = 0; k < COUNTDOWN_STEPS;) {
    co_await mv::WaitForSeconds{t0 + (k + 1) * GOD_STEP - mv::Time::time};
    k = StepsDone(t0, GOD_STEP);
    if (godPro) godPro->SetFillAmount(0.99f - 0.01f * static_cast<float>(k));
  }
  co_await mv::WaitForSeconds{t0 + (COUNTDOWN_STEPS + 1) * GOD_STEP - mv::Time::time};
  OnClickGod();
}

void RoleController::OnClickGod() {
  if (isGod || !isBuy || !curTea) return;
  isGod = true;
  mv::LogInfo("-----收钱----" + std::to_string(curTea->price));
  // The count changes before RefreshTea fires, so a listener that reads it sees this sale.
  TeaManager::Instance()->ChangeTeaNum(curTea->type);
  EventManager::Instance()->RefreshTea.Fire();
  DataManager::Instance()->ChangeMoney(curTea->price);
  Show(godBtn, false);
  isBuyOver = true;
  RoleOutMove();
}

void RoleController::RoleOutMove() {
  // Called from both OnClickGod and TalkOver: whichever comes second finds hasTalk clear and
  // isBuyOver set, and starts the walk.
  if (hasTalk || !isBuyOver) return;
  speed = -10;
  targetPos = firstPos;
  if (teaImg) {
    teaImg->gameObject()->SetActive(true);
    if (curTea) teaImg->SetPicture("Milkytea/" + curTea->icon);
  }
  Play(anim, "nzAnimation");
}

void RoleController::TalkOver() {
  // TalkOverEvent reaches every subscribed figure, so one without a dialogue ignores it.
  if (!hasTalk) return;
  hasTalk = false;
  RoleOutMove();
}
