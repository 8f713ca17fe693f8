// level26.cpp: level 26, open the box with her dress, then rub its crease away
#include "game/puzzles/level26.h"

#include "engine/core/registration.h"
#include "engine/ui/input.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"
#include "game/level/rub_fade.h"

MV_COMPONENT(Level26, LevelBase) {
  MV_FIELD(CapList);
  MV_FIELD(Plication);
  MV_FIELD(Rec);
  MV_METHOD(CloseAllCap);
  MV_METHOD(ClearPlication);
}

void Level26::Start() {
  if (Rec) Rec->SetActive(false);
}

void Level26::Update() {
  if (!Rec) return;
  // In the frame of the press the hand shows where it last was; it follows from the next frame.
  if (mv::Input::pointerWentDown) Rec->SetActive(true);
  else if (mv::Input::pointerHeld) LevelManager::Instance()->GetLevelTools()->MoveImage(Rec.get());
  else if (mv::Input::pointerReleased) Rec->SetActive(false);
}

void Level26::CloseAllCap() {
  for (const auto& cap : CapList)
    if (cap) cap->SetLocalEulerAngles({0, 0, 0});
}

void Level26::ClearPlication() {
  if (CurrentId != kCreaseBox) return;
  if (WIPE_FADE.RubOn(color, Plication.get())) PassLevel();
}
