// level37.cpp: level 37, gifts into the box: each gift's own drag tests its distance to the box
#include "game/puzzles/level37.h"

#include "engine/core/registration.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

// Each drag step moves one gift and measures its distance to the box; a gift close enough
// disappears and is counted, and the third swaps the box for the wrapped present and passes.
MV_COMPONENT(Level37, LevelBase) {
  MV_FIELD(gift1);
  MV_FIELD(gift2);
  MV_FIELD(gift3);
  MV_FIELD(gift4);
  MV_FIELD(gift5);
  MV_METHOD(MoveGift1);
  MV_METHOD(MoveGift2);
  MV_METHOD(MoveGift3);
  MV_METHOD(MoveGift4);
  MV_METHOD(CheckGameState);
}

void Level37::Start() {
  if (gift5) gift5->SetActive(false);
}

void Level37::MoveGift(const mv::Ref<mv::GameObject>& gift) {
  if (!gift || !gift4) return;
  LevelManager::Instance()->GetLevelTools()->MoveImage(gift.get());
  // Measured after the move, so a gift goes in mid-drag without waiting for the release; at
  // exactly kReach it is still outside.
  if (mv::Distance(gift->anchoredPosition(), gift4->anchoredPosition()) >= kReach) return;
  gift->SetActive(false);
  CheckGameState();
}

void Level37::MoveGift4() {
  if (gift4) LevelManager::Instance()->GetLevelTools()->MoveImage(gift4.get());
}

void Level37::CheckGameState() {
  ++index;
  if (index != kGifts) return;
  if (gift4) gift4->SetActive(false);
  if (gift5) gift5->SetActive(true);
  PassLevel();
}
