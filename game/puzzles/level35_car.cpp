// level35_car.cpp: an oncoming car picks its look, drives down until gone, and crashes the run
#include "game/puzzles/level35_car.h"

#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "game/puzzles/level35.h"

// Shows one random look, drives the car down while the controller's run lasts, and reports contact
// with the player's car to that controller, whose game-over state then halts the movement.
MV_COMPONENT(Level35Car, Component) {
  MV_FIELD(levelController);
  MV_FIELD(objs);
}

void Level35Car::Start() {
  carTrans = gameObject();
  for (const auto& look : objs)
    if (look) look->SetActive(false);
  if (objs.empty()) return;
  if (const auto& look = objs[mv::Random::Range(0, static_cast<int>(objs.size()))]) look->SetActive(true);
}

void Level35Car::Update() {
  if (!levelController || levelController->GetGameState() || !carTrans) return;
  // Scaling by deltaTime keeps the speed independent of the frame rate: at speed 30, a frame of
  // 0.02 s moves the car 0.6 units.
  carTrans->Translate({0, -levelController->GetSpeed() * mv::Time::deltaTime, 0});
  if (carTrans->localPosition().y < kGoneBelow) mv::GameObject::Destroy(carTrans.get());
}

void Level35Car::Hit(mv::GameObject* other) {
  if (other && other->name == "car" && levelController) levelController->SetGameState();
}
