// level37.cpp: level 37, gifts into the box: each gift's own drag tests its distance to the box
#include "game/puzzles/level37.h"

#include "engine/core/registration.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

MV_COMPONENT(Level37, LevelBase) {
  r.Field("gift1", &Level37::gift1)
      .Field("gift2", &Level37::gift2)
      .Field("gift3", &Level37::gift3)
      .Field("gift4", &Level37::gift4)
      .Field("gift5", &Level37::gift5)
      .Method("MoveGift1", &Level37::MoveGift1)
      .Method("MoveGift2", &Level37::MoveGift2)
      .Method("MoveGift3", &Level37::MoveGift3)
      .Method("MoveGift4", &Level37::MoveGift4)
      .Method("CheckGameState", &Level37::CheckGameState);
}

void Level37::Start() {
  if (gift5) gift5->SetActive(false);
}

void Level37::MoveGift(const mv::Ref<mv::GameObject>& gift) {
  if (!gift || !gift4) return;
  LevelManager::Instance()->GetLevelTools()->MoveImage(gift.get());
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
