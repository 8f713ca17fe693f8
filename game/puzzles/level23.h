// level23.h: level 23, the incoming call: no button helps; rubbing the caller's name away does
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
class Label;
}

class Level23 : public LevelBase {
 public:
  mv::Ref<mv::Button> JieTingButton;  // answers the call
  mv::Ref<mv::Button> JujueButton;    // rejects it: does nothing
  mv::Ref<mv::Button> Button01, Button02, Button03, Button04;
  mv::Ref<mv::GameObject> Phone1;  // ringing
  mv::Ref<mv::GameObject> Phone2;  // answered; hidden when the level starts
  mv::Ref<mv::GameObject> Name;    // the caller's name
  float currentColor = 255;        // the name's opacity, 0–255
  mv::Ref<mv::Label> callTime;     // the answered call's length, mm:ss
  double callSeconds = 0;          // game time since the call was answered

  // Changes the screen only; answering does not pass.
  void ShowJieTing();
  // The reject button and the four others: no sound, no toast, nothing.
  void ErrorClick() {}
  // One rubbing step on the name, bound by the template to dragging over it.
  void ClearText();

  void Start() override;
  // While the call is answered its clock runs on game time, so a paused game pauses it too.
  void Update() override;

 private:
  void ShowCallTime();
};
