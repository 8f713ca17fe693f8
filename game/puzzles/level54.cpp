// level54.cpp: level 54, the hidden thing: wipes thin the cover, and the fourth thing passes once it is gone
#include "game/puzzles/level54.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"
#include "game/level/rub_fade.h"

MV_COMPONENT(Level54, LevelBase) {
  MV_FIELD(moveTrans01);
  MV_CLICK(itemBtn1, OnClickItem01);
  MV_CLICK(itemBtn2, OnClickItem02);
  MV_CLICK(itemBtn3, OnClickItem03);
  MV_CLICK(itemBtn4, OnClickItem04);
  MV_FIELD(color1);
  MV_METHOD(ClearColor);
  MV_METHOD(OnClickItem01);
  MV_METHOD(OnClickItem02);
  MV_METHOD(OnClickItem03);
  MV_METHOD(OnClickItem04);
}

void Level54::ClearColor() {
  if (!moveTrans01) return;
  // The wipe comes before the drawing, so the cover shows the opacity left after it; the wipe that
  // finishes the cover hides it instead of drawing it.
  if (WIPE_FADE.Rub(color1)) {
    moveTrans01->SetActive(false);
    return;
  }
  LevelManager::Instance()->GetLevelTools()->ClearColor(color1, moveTrans01.get());
}

void Level54::OnClickItem04() {
  if (color1 < WIPE_FADE.goneBelow) PassLevel();
  else Error("");
}
