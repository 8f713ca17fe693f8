// level44.cpp: level 44, two stars: the halves join when dragged close, and the words under them wipe away
#include "game/puzzles/level44.h"

#include "engine/core/registration.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"
#include "game/level/rub_fade.h"

// Dragging either half moves it and measures the gap; once that is small enough, the halves give
// way to the joined star and the words, and wiping the words until they count as gone passes the
// level.
MV_COMPONENT(Level44, LevelBase) {
  MV_FIELD(star1);
  MV_FIELD(star2);
  MV_FIELD(star);
  MV_FIELD(text);
  MV_METHOD(MoveStar01);
  MV_METHOD(MoveStar02);
  MV_METHOD(CheckStar);
  MV_METHOD(ClearText);
}

namespace {
void Show(const mv::Ref<mv::GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}
}  // namespace

void Level44::Start() {
  Show(star1, true);
  Show(star2, true);
  Show(star, false);
  Show(text, false);
}

void Level44::MoveStar(const mv::Ref<mv::GameObject>& half) {
  if (!half) return;
  LevelManager::Instance()->GetLevelTools()->MoveImage(half.get());
  // Both positions are read after the move, so either half can close the gap; at exactly
  // kJoinWithin they stay apart.
  if (star1 && star2 && mv::Distance(star1->anchoredPosition(), star2->anchoredPosition()) < kJoinWithin)
    CheckStar();
}

void Level44::CheckStar() {
  Show(star1, false);
  Show(star2, false);
  Show(star, true);
  Show(text, true);
}

void Level44::ClearText() {
  // The wipe that finishes the words passes without redrawing them, so they keep their last drawn
  // opacity.
  if (WIPE_FADE.Rub(color)) {
    PassLevel();
    return;
  }
  if (text) LevelManager::Instance()->GetLevelTools()->ClearColor(color, text.get());
}
