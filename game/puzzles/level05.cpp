// level05.cpp: level 5, lighten the dark
#include "game/puzzles/level05.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

MV_COMPONENT(Level5, LevelBase) {
  r.Click("PassButton", &Level5::PassButton, &Level5::OnPassLevel)
      .Field("DarkImage", &Level5::DarkImage)
      .Click("Button01", &Level5::Button01, &Level5::ChooseBtutton01)
      .Click("Button02", &Level5::Button02, &Level5::ChooseBtutton02)
      .Click("Button03", &Level5::Button03, &Level5::ChooseBtutton03)
      .Method("ChooseBtutton01", &Level5::ChooseBtutton01)
      .Method("ChooseBtutton02", &Level5::ChooseBtutton02)
      .Method("ChooseBtutton03", &Level5::ChooseBtutton03)
      .Method("EnterImage", &Level5::EnterImage)
      .Method("OnPassLevel", &Level5::OnPassLevel);
}

void Level5::Start() {
  if (PassButton) PassButton->gameObject()->SetActive(false);
}

void Level5::EnterImage() {
  // The alpha written is the value before this step's decrement; no floor below.
  if (DarkImage) DarkImage->SetAlpha(colorDark / 255.0f);
  if (kRub.Rub(colorDark) && PassButton) PassButton->gameObject()->SetActive(true);
}
