// level25.cpp: level 25, 150 push-ups before the level screen's countdown runs out
#include "game/puzzles/level25.h"

#include <string>

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/time/coroutine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

MV_COMPONENT(Level25, LevelBase) {
  MV_FIELD(PushUp);
  MV_FIELD(PushUpNum);
  MV_FIELD(countDown);
  MV_CLICK(StartPushUp, PushUpClick);
  MV_METHOD(PushUpClick);
  MV_METHOD(MakPushUp);
}

void Level25::Start() {
  // Kept so that MakPushDown can restore the exact rest position instead of subtracting kLift.
  if (PushUp) FirstPos = PushUp->anchoredPosition();
}

void Level25::Update() {
  if (!isStrt) return;
  // Cut to whole seconds, so each second counts once: 12.1 and 12.9 both give 12, and 13.0 adds
  // one.
  currentTime = static_cast<int>(mv::Time::time);
  if (currentTime == endTime) return;
  // Counts on past 30 without effect: it only shows the player how long they have been at it.
  endTime = currentTime;
  ++clickTime;
  if (countDown) countDown->SetText(std::to_string(clickTime) + "/" + std::to_string(kShownSeconds));
}

void Level25::PushUpClick() {
  isStrt = true;
  MakPushUp();
}

void Level25::MakPushUp() {
  if (isUp) return;
  isUp = true;
  if (PushUp) PushUp->SetAnchoredPosition(PushUp->anchoredPosition() + mv::Vec2{0, kLift});
  mv::StartCoroutine(this, MakPushDown());
}

mv::Coroutine Level25::MakPushDown() {
  co_await mv::WaitForSeconds{0.01f};
  if (PushUp) PushUp->SetAnchoredPosition(FirstPos);
  ++index;
  // Opens the way for the next tap; until here MakPushUp returns early, so a single lift is under
  // way at a time.
  isUp = false;
  if (PushUpNum) PushUpNum->SetText(std::to_string(index) + "/" + std::to_string(kPushUps));
  if (index >= kPushUps) PassLevel();
}
