// money_ui.h: the brick-moving screen: push a brick past the line to earn one brick
#pragma once
#include "engine/core/object.h"
#include "engine/time/coroutine.h"
#include "game/shell/ui_base.h"

namespace mv {
class Button;
class Label;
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
  mv::Ref<mv::GameObject> lineTrans;  // the finish line's picture, placed at kLineX

  mv::Vec3 f_pos{};  // the brick's start, world units; set when the screen first runs

  void OpenUI() override;
  void CloseUI() override;
  void DSEvent();
  void GFSEvent();
  void CheckZPos();
  void ReturnEvent();

  void Start() override;

 private:
  mv::Coroutine MoveZ();
  void ShowCount(int count);
};
