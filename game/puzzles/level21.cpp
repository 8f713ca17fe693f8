// level21.cpp: level 21, 送命题: three toggled options and a confirm button
#include "game/puzzles/level21.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"

MV_COMPONENT(Level21, LevelBase) {
  r.Click("Button01", &Level21::Button01, &Level21::Choose01)
      .Click("Button02", &Level21::Button02, &Level21::Choose02)
      .Click("Button03", &Level21::Button03, &Level21::Choose03)
      .Click("ButtonResult", &Level21::ButtonResult, &Level21::GetYouChoose)
      .Field("chooseImage01", &Level21::chooseImage01)
      .Field("chooseImage02", &Level21::chooseImage02)
      .Field("chooseImage03", &Level21::chooseImage03)
      .Method("Choose01", &Level21::Choose01)
      .Method("Choose02", &Level21::Choose02)
      .Method("Choose03", &Level21::Choose03)
      .Method("GetYouChoose", &Level21::GetYouChoose);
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
  if (choose01 == 0 || (choose02 == 1 && choose03 == 1)) Error("");
  else PassLevel();
}
