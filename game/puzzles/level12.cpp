// level12.cpp: level 12, a spin stops where chance puts it; a held pointer turns the needle
#include "game/puzzles/level12.h"

#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/level/drag_turn.h"

MV_COMPONENT(Level12, LevelBase) {
  MV_FIELD(TurnTable);
  MV_FIELD(IsStop);
  MV_CLICK(StrtTurnButton, OnStartTurn);
  MV_FIELD(index);
  MV_FIELD(TurnIndex);
  MV_FIELD(PointIndex);
  MV_FIELD(Point01);
  MV_FIELD(Point02);
  MV_FIELD(FirstPos);
  MV_METHOD(OnStartTurn);
}

void Level12::OnStartTurn() {
  IsStop = true;
  TurnIndex = 0;
  index = mv::Random::Range(kMinSpinFrames, kMaxSpinFrames);
}

bool Level12::PointsMeet() const {
  return Point01 && Point02 && mv::Distance(Point01->position(), Point02->position()) < kMeetDistance;
}

void Level12::Update() {
  // A level passes once per attempt: a spin that passed leaves the pointer untested.
  if (SpinStep()) return;
  NeedleStep();
}

// Counted in frames: the angle a spin covers depends on the frame rate.
bool Level12::SpinStep() {
  if (!IsStop) return false;
  ++TurnIndex;
  if (TurnTable) TurnTable->Rotate({0, 0, -kSpinSpeed * mv::Time::deltaTime});
  if (TurnIndex < index) return false;
  IsStop = false;
  if (!PointsMeet()) {
    Error("表白失败，继续加油。");
    return false;
  }
  PassLevel();
  return true;
}

// While held the meeting is tested every frame, whether the needle turned or not.
void Level12::NeedleStep() {
  std::optional<float> turn = SidewaysTurn(FirstPos);
  if (!turn) return;
  if (PointIndex && *turn != 0) PointIndex->Rotate({0, 0, *turn});
  if (!PointsMeet()) return;
  IsStop = false;
  PassLevel();
}
