// level43.cpp: level 43, old photos: each wipe thins one photo's dust until all four are clean
#include "game/puzzles/level43.h"

#include "engine/core/registration.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"
#include "game/level/rub_fade.h"

MV_COMPONENT(Level43, LevelBase) {
  r.Field("img01", &Level43::img01)
      .Field("img02", &Level43::img02)
      .Field("img03", &Level43::img03)
      .Field("img04", &Level43::img04)
      .Field("color1", &Level43::color1)
      .Field("color2", &Level43::color2)
      .Field("color3", &Level43::color3)
      .Field("color4", &Level43::color4)
      .Method("ClearImageO1", &Level43::ClearImageO1)
      .Method("ClearImageO2", &Level43::ClearImageO2)
      .Method("ClearImage03", &Level43::ClearImage03)
      .Method("ClearImageO4", &Level43::ClearImageO4)
      .Method("CheckPassLevel", &Level43::CheckPassLevel);
}

void Level43::Wipe(float& color, const mv::Ref<mv::GameObject>& img) {
  if (WIPE_FADE.Rub(color)) {
    CheckPassLevel();
    return;
  }
  if (img) LevelManager::Instance()->GetLevelTools()->ClearColor(color, img.get());
}

void Level43::CheckPassLevel() {
  for (float c : {color1, color2, color3, color4})
    if (c >= WIPE_FADE.goneBelow) return;
  PassLevel();
}
