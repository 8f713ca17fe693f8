// level48.cpp: level 48, flowers into the bouquet and the wrap that judges them
#include "game/puzzles/level48.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

// A flower's active flag is the whole state of this puzzle: shown means loose, hidden means in the
// bouquet. Drags hide flowers that come near the open bouquet, the pack button reads the four
// flags, and a wrong set puts every flower back at the position Start recorded.
MV_COMPONENT(Level48, LevelBase) {
  MV_FIELD(flower01);
  MV_FIELD(flower02);
  MV_FIELD(flower03);
  MV_FIELD(flower04);
  MV_FIELD(flowers1);
  MV_FIELD(flowers2);
  MV_CLICK(packBtn, PackFlower);
  MV_METHOD(MoveFlower01);
  MV_METHOD(MoveFlower02);
  MV_METHOD(MoveFlower03);
  MV_METHOD(MoveFlower04);
  MV_METHOD(PackFlower);
}

namespace {
// An unset flower yields a zero position, which is never applied because PutBack skips unset
// flowers too.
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
  // Tested on each drag event after the move, so no release is needed; a distance of 29 goes in,
  // exactly 30 does not.
  if (CheckFlower(flower)) flower->SetActive(false);
}

bool Level48::CheckFlower(mv::GameObject* flower) const {
  return flower && flowers1 &&
         mv::Distance(flower->localPosition().xy(), flowers1->localPosition().xy()) < kInto;
}

void Level48::PackFlower() {
  // Flowers 1 and 3 must still be shown: adding a third flower to the correct pair fails just as
  // leaving one out does.
  if (!Loose(flower02) && !Loose(flower04) && Loose(flower01) && Loose(flower03)) {
    mv::LogInfo("选择正确");
    if (flowers1) flowers1->SetActive(false);
    if (flowers2) flowers2->SetActive(true);
    PassLevel();
    return;
  }
  Error("");
  // Hidden flowers lie where they vanished, within reach of the bouquet, so they need their old
  // position back as well as their visibility.
  ResetFlowers();
}

void Level48::ResetFlowers() {
  PutBack(flower01, firstPos01);
  PutBack(flower02, firstPos02);
  PutBack(flower03, firstPos03);
  PutBack(flower04, firstPos04);
}
