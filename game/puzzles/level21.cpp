// level21.cpp: level 21, 送命题: three toggled options and a confirm button
#include "game/puzzles/level21.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"

// Keeps a 0/1 flag and a tick mark in step for each of three options, and judges the flags when
// the player confirms.
MV_COMPONENT(Level21, LevelBase) {
  MV_CLICK(Button01, Choose01);
  MV_CLICK(Button02, Choose02);
  MV_CLICK(Button03, Choose03);
  MV_CLICK(ButtonResult, GetYouChoose);
  MV_FIELD(chooseImage01);
  MV_FIELD(chooseImage02);
  MV_FIELD(chooseImage03);
  MV_METHOD(Choose01);
  MV_METHOD(Choose02);
  MV_METHOD(Choose03);
  MV_METHOD(GetYouChoose);
}

void Level21::Start() {
  for (const auto& mark : {chooseImage01, chooseImage02, chooseImage03})
    if (mark) mark->SetActive(false);
}

void Level21::Toggle(int& chosen, const mv::Ref<mv::GameObject>& mark) {
  chosen = chosen == 0 ? 1 : 0;
  if (mark) mark->SetActive(chosen == 1);
}

void Level21::GetYouChoose() {
  // Three of the eight combinations pass: option 1 alone, 1 with 2, and 1 with 3.
  if (choose01 == 0 || (choose02 == 1 && choose03 == 1)) Error("");
  else PassLevel();
}
