// level05.cpp: level 5, lighten the dark
#include "game/puzzles/level05.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

MV_COMPONENT(Level5, LevelBase) {
  MV_CLICK(PassButton, OnPassLevel);
  MV_FIELD(DarkImage);
  MV_CLICK(Button01, ChooseBtutton01);
  MV_CLICK(Button02, ChooseBtutton02);
  MV_CLICK(Button03, ChooseBtutton03);
  MV_METHOD(ChooseBtutton01);
  MV_METHOD(ChooseBtutton02);
  MV_METHOD(ChooseBtutton03);
  MV_METHOD(EnterImage);
  MV_METHOD(OnPassLevel);
}

void Level5::Start() {
  if (PassButton) PassButton->gameObject()->SetActive(false);
}

void Level5::EnterImage() {
  // The alpha written is the value before this step's decrement; no floor below.
  if (DarkImage) DarkImage->SetAlpha(colorDark / 255.0f);
  // Rub stands first so that `colorDark` falls even without a PassButton. The 226th call writes
  // alpha 30/255, then lowers `colorDark` to 29, which shows the button.
  if (kRub.Rub(colorDark) && PassButton) PassButton->gameObject()->SetActive(true);
}
