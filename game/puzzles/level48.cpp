// level48.cpp: level 48, flowers into the bouquet and the wrap that judges them
#include "game/puzzles/level48.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

MV_COMPONENT(Level48, LevelBase) {
  r.Field("flower01", &Level48::flower01)
      .Field("flower02", &Level48::flower02)
      .Field("flower03", &Level48::flower03)
      .Field("flower04", &Level48::flower04)
      .Field("flowers1", &Level48::flowers1)
      .Field("flowers2", &Level48::flowers2)
      .Click("packBtn", &Level48::packBtn, &Level48::PackFlower)
      .Method("MoveFlower01", &Level48::MoveFlower01)
      .Method("MoveFlower02", &Level48::MoveFlower02)
      .Method("MoveFlower03", &Level48::MoveFlower03)
      .Method("MoveFlower04", &Level48::MoveFlower04)
      .Method("PackFlower", &Level48::PackFlower);
}

namespace {
mv::Vec3 PositionOf(const mv::Ref<mv::GameObject>& o) { return o ? o->localPosition() : mv::Vec3{}; }
void PutBack(const mv::Ref<mv::GameObject>& o, mv::Vec3 at) {
  if (!o) return;
  o->SetLocalPosition(at);
  o->SetActive(true);
}
}  // namespace

void Level48::Start() {
  if (flowers1) flowers1->SetActive(true);
  if (flowers2) flowers2->SetActive(false);
  firstPos01 = PositionOf(flower01);
  firstPos02 = PositionOf(flower02);
  firstPos03 = PositionOf(flower03);
  firstPos04 = PositionOf(flower04);
}

void Level48::MoveFlower(mv::GameObject* flower) {
  if (!flower) return;
  LevelManager::Instance()->GetLevelTools()->MoveImage(flower);
  if (CheckFlower(flower)) flower->SetActive(false);
}

bool Level48::CheckFlower(mv::GameObject* flower) const {
  return flower && flowers1 &&
         mv::Distance(flower->localPosition().xy(), flowers1->localPosition().xy()) < kInto;
}

void Level48::PackFlower() {
  if (!Loose(flower02) && !Loose(flower04) && Loose(flower01) && Loose(flower03)) {
    mv::LogInfo("选择正确");
    if (flowers1) flowers1->SetActive(false);
    if (flowers2) flowers2->SetActive(true);
    PassLevel();
    return;
  }
  Error("");
  ResetFlowers();
}

void Level48::ResetFlowers() {
  PutBack(flower01, firstPos01);
  PutBack(flower02, firstPos02);
  PutBack(flower03, firstPos03);
  PutBack(flower04, firstPos04);
}
