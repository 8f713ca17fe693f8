// level54.cpp: level 54, the hidden thing: wipes thin the cover, and the fourth thing passes once it is gone
#include "game/puzzles/level54.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"
#include "game/level/rub_fade.h"

MV_COMPONENT(Level54, LevelBase) {
  r.Field("moveTrans01", &Level54::moveTrans01)
      .Click("itemBtn1", &Level54::itemBtn1, &Level54::OnClickItem01)
      .Click("itemBtn2", &Level54::itemBtn2, &Level54::OnClickItem02)
      .Click("itemBtn3", &Level54::itemBtn3, &Level54::OnClickItem03)
      .Click("itemBtn4", &Level54::itemBtn4, &Level54::OnClickItem04)
      .Field("color1", &Level54::color1)
      .Method("ClearColor", &Level54::ClearColor)
      .Method("OnClickItem01", &Level54::OnClickItem01)
      .Method("OnClickItem02", &Level54::OnClickItem02)
      .Method("OnClickItem03", &Level54::OnClickItem03)
      .Method("OnClickItem04", &Level54::OnClickItem04);
}

void Level54::ClearColor() {
  if (!moveTrans01) return;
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
