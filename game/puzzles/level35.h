// level35.h: level 35, drive her home: switch lanes to dodge 20 waves of oncoming cars
#pragma once
#include <array>
#include <vector>

#include "game/level/level_base.h"

namespace mv {
class Button;
class Coroutine;
struct CoroutineId;
}  // namespace mv
class CrashPanel;

class Level35 : public LevelBase {
 public:
  static constexpr int kWaves = 20;
  static constexpr double kWaveSeconds = 1.2;
  static constexpr int kMaxCarsPerWave = 3;
  // A template yields a car when a draw in [0, kDrawRange) is at most kDrawHit: 51 in 99.
  static constexpr int kDrawRange = 99;
  static constexpr int kDrawHit = 50;

  mv::Ref<mv::GameObject> MyCar;  // the player's car; its child "car" carries the collider
  mv::Ref<mv::GameObject> rectCar;
  std::array<float, 4> ItemLength{-240, -80, 80, 240};  // lane x, left to right
  int index = 2;
  std::vector<mv::Ref<mv::GameObject>> enemyCars;  // hidden templates, one per lane
  mv::Ref<mv::GameObject> enemyMove;               // the road the waves are cloned onto
  mv::Ref<mv::GameObject> loseWindow;              // the crash overlay: crashPanel and restBtn
  // It has no count of its own: the player restarts, or a granted video skips the level.
  mv::Ref<CrashPanel> crashPanel;
  mv::Ref<mv::Button> leftBtn, rightBtn, restBtn;
  float ScreenWidth = 0;
  float speed = 30;  // world units per second
  bool gameOver = false;

  void OnClickLeft() {}
  void OnClickRight() {}
  void OnClickRest() { RestLevel(); }
  // Clones one wave: each template in turn yields a car with chance 51/99, three at most.
  void CreatEnemy();
  float GetSpeed() const { return speed; }
  bool GetGameState() const { return gameOver; }
  // An oncoming car met the player's car.
  void SetGameState();
  // The run stops: the crash overlay shows and stays until the player restarts or skips by
  // video; the level screen's countdown runs on, so sitting still ends in the fail screen.
  void GameOver();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The 20 waves on a fixed schedule from the start, then the pass if nothing crashed.
  mv::Coroutine StartCreate();
  void PlaceCar();
};
