// level50.cpp: level 50, the flowers dragged onto their places; all four placed pass
#include "game/puzzles/level50.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

MV_COMPONENT(Level50, LevelBase) {
  r.Field("flowers", &Level50::flowers)
      .Field("points", &Level50::points)
      .Method("MoveFlower01", &Level50::MoveFlower01)
      .Method("MoveFlower02", &Level50::MoveFlower02)
      .Method("MoveFlower03", &Level50::MoveFlower03)
      .Method("MoveFlower04", &Level50::MoveFlower04)
      .Method("MoveUp01", &Level50::MoveUp01)
      .Method("MoveUp02", &Level50::MoveUp02)
      .Method("MoveUp03", &Level50::MoveUp03)
      .Method("MoveUp04", &Level50::MoveUp04)
      .Method("CheckOver", &Level50::CheckOver);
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
  if (!flower || isSures[index]) return;
  // The flower in hand is drawn over the others.
  flower->SetAsLastSibling();
  LevelManager::Instance()->GetLevelTools()->MoveImage(flower);
}

void Level50::MoveUp(int index) {
  if (!At(flowers, index)) return;
  isSures[index] = CheckFlower(index);
  CheckOver();
}

bool Level50::CheckFlower(int index) {
  mv::GameObject* flower = At(flowers, index);
  mv::GameObject* place = At(points, index);
  if (!flower || !place) return false;
  mv::Vec3 at = place->localPosition();
  if (mv::Distance(flower->localPosition().xy(), at.xy()) < kOnPlace) {
    flower->SetLocalPosition(at);
    return true;
  }
  flower->SetLocalPosition(firstPos[index]);
  Error("");
  return false;
}

void Level50::CheckOver() {
  if (isSures.empty() || !std::all_of(isSures.begin(), isSures.end(), [](bool placed) { return placed; })) return;
  mv::LogInfo("=====过关=====");
  PassLevel();
}
