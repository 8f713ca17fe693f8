// money_ui.h: the brick-moving screen: push a brick past the line to earn one brick
#pragma once
#include "engine/core/object.h"
#include "game/shell/ui_base.h"

namespace mv {
class Button;
class Coroutine;
class Label;
struct CoroutineId;
}  // namespace mv

class MoneyUI : public UIBase {
 public:
  // World units (1 = 10 canvas units): a brick counts once its x passes the line.
  static constexpr float kLineX = 20;
  static constexpr float kPushStep = 0.2f;
  static constexpr float kVideoStep = 5;
  static constexpr int kVideoSteps = 10;

  // Set by the template.
  mv::Ref<mv::Button> dsBtn;   // push a little
  mv::Ref<mv::Button> gfsBtn;  // push all the way after a rewarded video
  mv::Ref<mv::GameObject> zTrans;  // the brick
  mv::Ref<mv::Label> zNumText;
  mv::Ref<mv::Button> returnBtn;
  mv::Ref<mv::GameObject> lineTrans;  // the finish line's picture, kept at kLineX

  // The brick's start in world units, as the layout places it at the last reset; (0, 0, 0)
  // until the screen first runs. A refit rescales the screen, so it is taken anew each time.
  mv::Vec3 f_pos{};

  void OpenUI() override;
  void CloseUI() override;
  void DSEvent();
  void GFSEvent();
  void CheckZPos();
  void ReturnEvent();

  void Start() override;
  // A refit of the display (in the frame's Update) moves the line with the screen: it is put
  // back at the test's world x before the frame is drawn.
  void LateUpdate() override;

 private:
  mv::Coroutine MoveZ();
  void ShowCount(int count);
  // The brick back at its start in the layout; f_pos is that start in world units now.
  void PutBrickAtStart();
  void PlaceLine();

  mv::Vec2 startInLayout_{};  // the brick's anchored position when the screen first ran
};
