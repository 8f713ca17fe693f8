// level43.cpp: level 43, old photos: each wipe thins one photo's dust until all four are clean
#include "game/puzzles/level43.h"

#include "engine/core/registration.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"
#include "game/level/rub_fade.h"

// Each wipe lowers one cover's opacity value and redraws the cover until the value counts as gone;
// from then on a wipe only asks whether all four are gone, which passes the level.
MV_COMPONENT(Level43, LevelBase) {
  MV_FIELD(img01);
  MV_FIELD(img02);
  MV_FIELD(img03);
  MV_FIELD(img04);
  MV_FIELD(color1);
  MV_FIELD(color2);
  MV_FIELD(color3);
  MV_FIELD(color4);
  MV_METHOD(ClearImageO1);
  MV_METHOD(ClearImageO2);
  MV_METHOD(ClearImage03);
  MV_METHOD(ClearImageO4);
  MV_METHOD(CheckPassLevel);
}

void Level43::Wipe(float& color, const mv::Ref<mv::GameObject>& img) {
  if (WIPE_FADE.Rub(color)) {
    CheckPassLevel();
    return;
  }
  if (img) LevelManager::Instance()->GetLevelTools()->ClearColor(color, img.get());
}

void Level43::CheckPassLevel() {
  // One cover at or above the threshold is enough to hold back the pass, so the order of wiping
  // does not matter.
  for (float c : {color1, color2, color3, color4})
    if (c >= WIPE_FADE.goneBelow) return;
  PassLevel();
}
