// level23.cpp: level 23, the incoming call: the two phone screens and the name rubbed away
#include "game/puzzles/level23.h"

#include <cstdio>

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/rub_fade.h"

// Switches from the ringing screen to the answered one and runs a call clock there, while the pass
// comes from rubbing the name in ClearText, which does not ask which screen is showing.
MV_COMPONENT(Level23, LevelBase) {
  MV_CLICK(JieTingButton, ShowJieTing);
  MV_CLICK(JujueButton, ErrorClick);
  MV_CLICK(Button01, ErrorClick);
  MV_CLICK(Button02, ErrorClick);
  MV_CLICK(Button03, ErrorClick);
  MV_CLICK(Button04, ErrorClick);
  MV_FIELD(Phone1);
  MV_FIELD(Phone2);
  MV_FIELD(Name);
  MV_FIELD(currentColor);
  MV_PART(callTime);
  MV_METHOD(ShowJieTing);
  MV_METHOD(ErrorClick);
  MV_METHOD(ClearText);
}

void Level23::Start() {
  if (Phone2) Phone2->SetActive(false);
}

void Level23::ShowJieTing() {
  if (Phone2) Phone2->SetActive(true);
  if (Phone1) Phone1->SetActive(false);
  // Draws the clock at once instead of leaving its old text until the next Update.
  ShowCallTime();
}

void Level23::Update() {
  // Phone2 being active doubles as the record that the call was answered.
  if (!Phone2 || !Phone2->activeSelf()) return;
  callSeconds += mv::Time::deltaTime;
  ShowCallTime();
}

void Level23::ShowCallTime() {
  if (!callTime) return;
  int whole = static_cast<int>(callSeconds);
  char text[16];
  // 3725 s reads 62:05; the % 100 keeps minutes to two digits, so 100 minutes shows as 00.
  std::snprintf(text, sizeof text, "%02d:%02d", whole / 60 % 100, whole % 60);
  // Sets the label when the second changes, not on every frame.
  if (callTime->text != text) callTime->SetText(text);
}

void Level23::ClearText() {
  if (WIPE_FADE.RubOn(currentColor, Name.get())) PassLevel();
}
