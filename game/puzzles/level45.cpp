// level45.cpp: level 45, awkward words: each wipe fades them, and once they are gone her real answer shows
#include "game/puzzles/level45.h"

#include "engine/core/registration.h"
#include "engine/time/coroutine.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"
#include "game/level/rub_fade.h"

MV_COMPONENT(Level45, LevelBase) {
  MV_FIELD(levelObj);
  MV_FIELD(levelText);
  MV_FIELD(showObj);
  MV_METHOD(Cleartext);
}

void Level45::Start() {
  if (levelObj) levelObj->SetActive(true);
  if (showObj) showObj->SetActive(false);
}

void Level45::Cleartext() {
  bool wiped = WIPE_FADE.RubOn(currentColor, levelText.get());
  if (!wiped || isOver) return;
  isOver = true;
  PassAfter(GameOver());
}

mv::Coroutine Level45::GameOver() {
  if (levelObj) levelObj->SetActive(false);
  if (showObj) showObj->SetActive(true);
  co_await mv::WaitForSeconds{kRevealPause};
}
