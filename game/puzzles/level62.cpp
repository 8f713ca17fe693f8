// level62.cpp: level 62, the colour of memories: the clock starts a timed sequence that ends in the last pass
#include "game/puzzles/level62.h"

#include "engine/core/registration.h"
#include "engine/time/coroutine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

MV_COMPONENT(Level62, LevelBase) {
  MV_CLICK(clockBtn, OnClickClock);
  MV_FIELD(imgBg);
  MV_FIELD(fixShader);
  MV_METHOD(OnClickClock);
}

void Level62::OnClickClock() {
  if (clockBtn) clockBtn->gameObject()->SetActive(false);
  // Solved: the countdown does not run out while the colour comes back.
  PassAfter(ShowFixColor());
}

mv::Coroutine Level62::ShowFixColor() {
  SetSaturation(0);
  float cover = kCoverStart;
  const float fadeStep = kCoverStart / (kFadeSteps - 1);
  SetCover(cover);
  co_await mv::WaitForSeconds{kFadeWait};
  for (int i = 1; i < kFadeSteps; ++i) {
    cover -= fadeStep;
    SetCover(cover);
    co_await mv::WaitForSeconds{kFadeWait};
  }
  float saturation = 0;
  for (int i = 0; i < kColourSteps; ++i) {
    saturation += 1.0f / kColourSteps;
    SetSaturation(saturation);
    co_await mv::WaitForSeconds{kColourWait};
  }
}

void Level62::SetSaturation(float s) {
  if (fixShader) fixShader->material.SetFloat("_Saturation", s);
}

void Level62::SetCover(float opacity) {
  if (imgBg) LevelManager::Instance()->GetLevelTools()->ClearColor(opacity, imgBg->gameObject());
}
