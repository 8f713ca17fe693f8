// level35.cpp: level 35, the lane switching, the waves of oncoming cars and the crash
#include "game/puzzles/level35.h"

#include "engine/core/clone.h"
#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/time/coroutine.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "game/puzzles/crash_panel.h"

MV_COMPONENT(Level35, LevelBase) {
  MV_FIELD(MyCar);
  MV_FIELD(enemyCars);
  MV_FIELD(enemyMove);
  MV_FIELD(loseWindow);
  MV_FIELD(crashPanel);
  MV_CLICK(leftBtn, OnClickLeft);
  MV_CLICK(rightBtn, OnClickRight);
  MV_CLICK(restBtn, OnClickRest);
  MV_METHOD(OnClickRest);
  MV_METHOD(SetGameState);
}

void Level35::Start() {
  rectCar = MyCar;
  PlaceCar();
  ScreenWidth = static_cast<float>(mv::Input::displayWidth);
  if (loseWindow) loseWindow->SetActive(false);
  mv::StartCoroutine(this, StartCreate());
}

void Level35::OnEnable() {
  if (!crashPanel) return;
  crashPanel->VideoWatched.Subscribe(this, [this] { PassLevel(); });
}

void Level35::OnDisable() {
  if (!crashPanel) return;
  crashPanel->VideoWatched.Unsubscribe(this);
}

void Level35::Update() {
  if (gameOver || !mv::Input::pointerWentDown) return;
  // Read at each press: a desktop window may have been resized since the start.
  ScreenWidth = static_cast<float>(mv::Input::displayWidth);
  int lane = mv::Input::pointerPosition.x > ScreenWidth * 0.5f ? index + 1 : index - 1;
  // A press past the outer lane is dropped, which keeps index valid for ItemLength in PlaceCar.
  if (lane < 0 || lane >= static_cast<int>(ItemLength.size())) return;
  index = lane;
  PlaceCar();
}

void Level35::PlaceCar() {
  if (!rectCar) return;
  rectCar->SetAnchoredPosition({ItemLength[index], rectCar->anchoredPosition().y});
}

mv::Coroutine Level35::StartCreate() {
  // Waits are measured from the start, so frame rounding does not add up over 20 waves; in
  // level time, so a video over the level delays the waves rather than bunching them.
  double start = LevelTime();
  for (int w = 1; w <= kWaves; ++w) {
    co_await mv::WaitForSeconds{start + w * kWaveSeconds - LevelTime()};
    CreatEnemy();
  }
  if (gameOver) co_return;
  gameOver = true;
  PassLevel();
}

void Level35::CreatEnemy() {
  int count = 0;
  for (const auto& tpl : enemyCars) {
    if (mv::Random::Range(0, kDrawRange) > kDrawHit) continue;
    // With one template for each of the four lanes, a fourth hit ends the wave here, so one lane
    // stays open.
    if (++count > kMaxCarsPerWave) return;
    if (!tpl || !enemyMove) continue;
    mv::GameObject* car = mv::Instantiate(tpl.get(), enemyMove.get());
    car->SetLocalScale({1, 1, 1});
    car->SetLocalPosition(tpl->localPosition());
    car->SetActive(true);
  }
}

void Level35::SetGameState() {
  // Several contacts can report a crash; the first alone opens the overlay.
  if (gameOver) return;
  gameOver = true;
  GameOver();
}

void Level35::GameOver() {
  if (loseWindow) loseWindow->SetActive(true);
  if (crashPanel) crashPanel->Show();
}
