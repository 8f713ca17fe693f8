// level23.cpp: level 23, the incoming call: the two phone screens and the name rubbed away
#include "game/puzzles/level23.h"

#include <cstdio>

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/rub_fade.h"

MV_COMPONENT(Level23, LevelBase) {
  r.Click("JieTingButton", &Level23::JieTingButton, &Level23::ShowJieTing)
      .Click("JujueButton", &Level23::JujueButton, &Level23::ErrorClick)
      .Click("Button01", &Level23::Button01, &Level23::ErrorClick)
      .Click("Button02", &Level23::Button02, &Level23::ErrorClick)
      .Click("Button03", &Level23::Button03, &Level23::ErrorClick)
      .Click("Button04", &Level23::Button04, &Level23::ErrorClick)
      .Field("Phone1", &Level23::Phone1)
      .Field("Phone2", &Level23::Phone2)
      .Field("Name", &Level23::Name)
      .Field("currentColor", &Level23::currentColor)
      .Part("callTime", &Level23::callTime)
      .Method("ShowJieTing", &Level23::ShowJieTing)
      .Method("ErrorClick", &Level23::ErrorClick)
      .Method("ClearText", &Level23::ClearText);
}

void Level23::Start() {
  if (Phone2) Phone2->SetActive(false);
}

void Level23::ShowJieTing() {
  if (Phone2) Phone2->SetActive(true);
  if (Phone1) Phone1->SetActive(false);
  ShowCallTime();
}

void Level23::Update() {
  if (!Phone2 || !Phone2->activeSelf()) return;
  callSeconds += mv::Time::deltaTime;
  ShowCallTime();
}

void Level23::ShowCallTime() {
  if (!callTime) return;
  int whole = static_cast<int>(callSeconds);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", whole / 60 % 100, whole % 60);
  if (callTime->text != text) callTime->SetText(text);
}

void Level23::ClearText() {
  if (WIPE_FADE.RubOn(currentColor, Name.get())) PassLevel();
}
