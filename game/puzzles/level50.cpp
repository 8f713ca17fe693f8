// level50.cpp: level 50, the flowers dragged onto their places; all four placed pass
#include "game/puzzles/level50.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

// Flowers, places, start positions and placed flags are parallel lists joined by index. Start
// sizes the last two from the flowers, which must happen before any drag or release indexes them.
// A drag moves an unplaced flower; its release snaps it to its place or sends it back with an
// error, then checks whether all are placed.
MV_COMPONENT(Level50, LevelBase) {
  MV_FIELD(flowers);
  MV_FIELD(points);
  MV_METHOD(MoveFlower01);
  MV_METHOD(MoveFlower02);
  MV_METHOD(MoveFlower03);
  MV_METHOD(MoveFlower04);
  MV_METHOD(MoveUp01);
  MV_METHOD(MoveUp02);
  MV_METHOD(MoveUp03);
  MV_METHOD(MoveUp04);
  MV_METHOD(CheckOver);
}

void Level50::Start() {
  firstPos.assign(flowers.size(), {});
  isSures.assign(flowers.size(), false);
  for (size_t i = 0; i < flowers.size(); ++i)
    if (flowers[i]) firstPos[i] = flowers[i]->localPosition();
}

namespace {
// The entry of a list at `index`, or null past its end.
mv::GameObject* At(const std::vector<mv::Ref<mv::GameObject>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}
}  // namespace

void Level50::MoveFlower(int index) {
  mv::GameObject* flower = At(flowers, index);
  // The null test comes first because At also rejects an index past the list, which keeps
  // isSures[index] in range.
  if (!flower || isSures[index]) return;
  // The flower in hand is drawn over the others.
  flower->SetAsLastSibling();
  LevelManager::Instance()->GetLevelTools()->MoveImage(flower);
}

void Level50::MoveUp(int index) {
  if (!At(flowers, index)) return;
  // The flag must be stored before CheckOver, or the last flower placed would not be counted.
  isSures[index] = CheckFlower(index);
  CheckOver();
}

bool Level50::CheckFlower(int index) {
  mv::GameObject* flower = At(flowers, index);
  mv::GameObject* place = At(points, index);
  if (!flower || !place) return false;
  mv::Vec3 at = place->localPosition();
  // Strictly closer than 30: a drop at 29 snaps exactly onto the place, one at 30 goes back.
  if (mv::Distance(flower->localPosition().xy(), at.xy()) < kOnPlace) {
    flower->SetLocalPosition(at);
    return true;
  }
  flower->SetLocalPosition(firstPos[index]);
  Error("");
  return false;
}

void Level50::CheckOver() {
  // all_of is true for an empty list, so without the first test a level with no flowers would
  // pass.
  if (isSures.empty() || !std::all_of(isSures.begin(), isSures.end(), [](bool placed) { return placed; })) return;
  mv::LogInfo("=====过关=====");
  PassLevel();
}
