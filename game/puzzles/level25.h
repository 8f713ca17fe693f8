// level25.h: level 25, 150 push-ups: every tap while the figure is down makes one, against the clock
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
class Coroutine;
class Label;
struct CoroutineId;
}  // namespace mv

class Level25 : public LevelBase {
 public:
  static constexpr int kPushUps = 150;
  // Shown after the seconds counted; the real limit is the level screen's countdown.
  static constexpr int kShownSeconds = 30;
  static constexpr float kLift = 10;  // how far the figure rises for one push-up

  mv::Ref<mv::GameObject> PushUp;  // the figure
  mv::Vec2 FirstPos;               // its rest position
  mv::Ref<mv::Label> PushUpNum;    // index "/" 150
  mv::Ref<mv::Button> StartPushUp;
  mv::Ref<mv::Label> countDown;    // clickTime "/" 30
  int currentTime = 0;
  int endTime = 0;    // the whole second counted last
  int clickTime = 0;  // seconds counted since the first tap
  bool isStrt = false;
  bool isUp = false;
  int index = 0;  // push-ups done

  void PushUpClick();
  // Lifts the figure and lowers it next frame; a tap while it is up does nothing.
  void MakPushUp();

  void Start() override;
  void Update() override;

 private:
  mv::Coroutine MakPushDown();
};
