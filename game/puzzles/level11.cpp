// level11.cpp: level 11, running moves the traffic and sends the bus off; the taxi passes
#include "game/puzzles/level11.h"

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/puzzles/level11_item.h"

MV_COMPONENT(Level11, LevelBase) {
  MV_FIELD(RightCars);
  MV_FIELD(LeftCars);
  MV_FIELD(SelfObj);
  MV_FIELD(BusObj);
  MV_CLICK(StartRun, Run);
  MV_METHOD(Run);
}

void Level11::OnEnable() {
  Level11Item::PassLevel.Subscribe(this, [this] { PassLevel(); });
}

// Also runs before the destroy, so a dead level is never told of a taxi.
void Level11::OnDisable() { Level11Item::PassLevel.Unsubscribe(this); }

void Level11::Start() {
  for (auto* cars : {&RightCars, &LeftCars})
    for (const auto& car : *cars)
      if (car) car->AddComponent<Level11Item>();
}

void Level11::Run() {
  if (SelfObj) SelfObj->Translate({kStepSpeed * mv::Time::deltaTime, 0, 0});
}

void Level11::Update() {
  if (!SelfObj || !BusObj) return;
  float dt = mv::Time::deltaTime;
  float self = SelfObj->position().x;
  if (self > kBusLeavesFrom) BusObj->Translate({kBusSpeed * dt, 0, 0});
  if (self > kTrafficFrom) {
    for (const auto& car : RightCars)
      if (car) car->Translate({-kCarSpeed * dt, 0, 0});
    for (const auto& car : LeftCars)
      if (car) car->Translate({kCarSpeed * dt, 0, 0});
  }
  if (BusObj->position().x > kBusGone) RestLevel();
}
