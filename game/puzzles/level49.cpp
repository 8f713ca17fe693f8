// level49.cpp: level 49, knocks between diamonds and the tap that names the real one
#include "game/puzzles/level49.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/ui/image.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

// Start hides the broken looks, draws the real diamond and stores the home places. Each drag event
// moves a diamond and tests it against the other whole ones, and a touch breaks one fake. The
// active flag of a broken look is the record of a break, read by drags, knocks and the final tap
// alike. Drag events are counted so that a click ending a drag is not judged as an answer.
MV_COMPONENT(Level49, LevelBase) {
  MV_FIELD(diamonds);
  MV_FIELD(breakDias);
  MV_METHOD(MoveDiamond01);
  MV_METHOD(MoveDiamond02);
  MV_METHOD(MoveDiamond03);
  MV_METHOD(MoveDiamond04);
  MV_METHOD(OnClickDiamond);
  MV_METHOD(EndDiamondDrag);
}

void Level49::Start() {
  for (const auto& look : breakDias)
    if (look) look->SetActive(false);
  index = mv::Random::Range(0, kCount);
  homes.clear();
  // An unset diamond still gets an entry, so that homes keeps the same indices as diamonds.
  for (const auto& d : diamonds) homes.push_back(d ? d->anchoredPosition() : mv::Vec2{});
  if (diamonds.size() != kCount || breakDias.size() != kCount)
    mv::LogError("Level49: the template needs four diamonds and four broken looks");
}

bool Level49::Broken(int i) const {
  return i < static_cast<int>(breakDias.size()) && breakDias[i] && breakDias[i]->activeSelf();
}

void Level49::MoveDiamond(int i) {
  if (i >= static_cast<int>(diamonds.size()) || !diamonds[i] || Broken(i)) return;
  // Drawn above the others, so a diamond dropped on a broken one stays in sight.
  mv::GameObject* parent = diamonds[i]->parent();
  // Reorders only when needed: among 6 children a diamond already at index 5 is left alone, though
  // this runs on every drag event.
  if (parent && diamonds[i]->GetSiblingIndex() != parent->childCount() - 1) diamonds[i]->SetAsLastSibling();
  LevelManager::Instance()->GetLevelTools()->MoveImage(diamonds[i].get());
  CheckDiamond(diamonds[i].get(), i < static_cast<int>(breakDias.size()) ? breakDias[i].get() : nullptr);
  ++moveIndex;
}

// Every whole diamond is measured, in array order, until one is touched: a diamond later in
// the array can be knocked whatever the earlier ones are doing.
void Level49::CheckDiamond(mv::GameObject* diamond, mv::GameObject* breakDia) {
  if (!diamond) return;
  for (int k = 0; k < static_cast<int>(diamonds.size()); ++k) {
    const auto& other = diamonds[k];
    // The dragged diamond is recognised by name, so the diamonds need distinct names; two sharing
    // one would never knock each other.
    if (!other || other->name == diamond->name || Broken(k)) continue;
    if (mv::Distance(diamond->localPosition().xy(), other->localPosition().xy()) >= kKnock) continue;
    // With the real diamond at 2, dragging 0 onto 2 breaks 0, dragging 2 onto 0 also breaks 0, and
    // dragging 0 onto 1 breaks 1.
    if (k == index) Break(IndexOf(diamond), breakDia);
    else Break(k, k < static_cast<int>(breakDias.size()) ? breakDias[k].get() : nullptr);
    return;
  }
}

int Level49::IndexOf(const mv::GameObject* diamond) const {
  for (int i = 0; i < static_cast<int>(diamonds.size()); ++i)
    if (diamonds[i].get() == diamond) return i;
  return -1;
}

void Level49::Break(int i, mv::GameObject* breakDia) {
  if (i < 0 || i >= static_cast<int>(diamonds.size()) || !diamonds[i]) return;
  mv::GameObject* diamond = diamonds[i].get();
  if (auto* image = diamond->GetComponent<mv::Image>()) image->SetEnabled(false);
  if (breakDia) breakDia->SetActive(true);
  // If the dragged diamond is the one that broke, it leaves the finger here, and MoveDiamond
  // ignores the rest of that drag.
  if (i < static_cast<int>(homes.size())) diamond->SetAnchoredPosition(homes[i]);
  // Finds the lowest sibling index among diamonds under the same parent: with 3, 4, 5 and 6 in
  // use, a diamond breaking at 6 moves to 3 and the others shift up.
  int lowest = diamond->GetSiblingIndex();
  for (const auto& d : diamonds)
    if (d && d->parent() == diamond->parent()) lowest = std::min(lowest, d->GetSiblingIndex());
  diamond->SetSiblingIndex(lowest);
}

void Level49::OnClickDiamond() {
  // A single drag event is tolerated, so a tap with a slight slip still counts as an answer.
  if (moveIndex > 1) {
    moveIndex = 0;
    return;
  }
  for (int i = 0; i < static_cast<int>(diamonds.size()); ++i)
    if (i != index && !Broken(i)) return Error("");
  mv::LogInfo("========正确=======");
  PassLevel();
}
