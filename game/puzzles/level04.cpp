// level04.cpp: level 4, set the clock: a ticking second hand and a minute hand turned by hand
#include "game/puzzles/level04.h"

#include "engine/core/registration.h"
#include "engine/time/coroutine.h"
#include "engine/ui/button.h"
#include "game/level/drag_turn.h"

MV_COMPONENT(Level4, LevelBase) {
  MV_FIELD(secondIndex);
  MV_FIELD(minuteIndex);
  MV_FIELD(overObj);
  MV_CLICK(PassLevelButton, OnPassLevel);
  MV_METHOD(OnPassLevel);
}

void Level4::Start() {
  if (overObj) overObj->SetActive(false);
  mv::StartCoroutine(this, StartClick());
}

mv::Coroutine Level4::StartClick() {
  for (int n = 1;; ++n) {
    co_await mv::WaitForSeconds{1};
    if (secondIndex) secondIndex->Rotate({0, 0, -6});
    // A full turn of the second hand moves the minute hand one mark, clockwise.
    if (n % 60 == 0 && minuteIndex) minuteIndex->Rotate({0, 0, -6});
    CheckMark();
  }
}

void Level4::CheckMark() {
  if (!minuteIndex || !overObj) return;
  float a = minuteIndex->localEulerAngles().z;  // in [0, 360)
  if (360 - a < kMarkWindow) overObj->SetActive(true);
}

void Level4::Update() {
  // A drag to the right turns the hand clockwise.
  std::optional<float> turn = SidewaysTurn(FirstPos);
  if (!turn) return;
  if (minuteIndex && *turn != 0) minuteIndex->Rotate({0, 0, *turn});
  CheckMark();
}
