// level15.h: level 15, fly home along a scrolling street; a crash counts down to a restart
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
}
class CrashPanel;
class Level15Item;

class Level15 : public LevelBase {
 public:
  static constexpr float kStreetSpeed = 6;  // world units per second, to the left

  mv::Ref<mv::GameObject> streetObj;  // scrolls while a run is on
  mv::Ref<mv::Button> StartLevel;
  // The crash card: its video button skips the level, its countdown restarts it.
  mv::Ref<CrashPanel> crashPanel;
  bool IsStart = false;
  mv::Ref<Level15Item> levelItem;     // the flying figure
  mv::Ref<mv::GameObject> startObj;   // the start panel; hidden during a run, shown on a crash

  void StartLevelGame();
  // Either answer of the skip video passes: the player asked to skip.
  void VideoPass() { PassLevel(); }
  void Fail01() { ShowVedio(); }
  void Fail02() { ShowVedio(); }
  // The crash: everything stops, the crash card counts down and the level restarts at 0.
  void ShowVedio();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
