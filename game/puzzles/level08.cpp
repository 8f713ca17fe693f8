// level08.cpp: level 8, number the items in order
#include "game/puzzles/level08.h"

#include <charconv>

#include "engine/core/clone.h"
#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

// Each tap on an item either adds a tag numbered index + 1 or, once four stand, clears them all.
// Every placement overwrites IsPassLevel, so the button judges only the latest tag, and only while
// exactly three are placed.
MV_COMPONENT(Level8, LevelBase) {
  MV_FIELD(TargetObj);
  MV_CLICK(PassLevelButton, OverOnclick);
  MV_METHOD(OverOnclick);
}

namespace {
// The item's number: its object's name as a decimal integer; 0 (no tag's number) otherwise.
int ItemNumber(const mv::GameObject& item) {
  int n = 0;
  const char* end = item.name.data() + item.name.size();
  auto [at, ec] = std::from_chars(item.name.data(), end, n);
  return ec == std::errc() && at == end ? n : 0;
}
}  // namespace

void Level8::CreateTarget(mv::GameObject* ButtonObj, mv::GameObject* tagPos) {
  if (index == kTagsBeforeClear) return ClearTags();
  if (!TargetObj || !ButtonObj || !tagPos) return;
  mv::GameObject* tag = mv::Instantiate(TargetObj.get(), tagPos);
  if (auto* label = tag->GetComponentInChildren<mv::Label>(true)) label->SetText(std::to_string(index + 1));
  // Compared before index grows: the third tag sees index 2 and needs an item named 3.
  IsPassLevel = ItemNumber(*ButtonObj) == index + 1;
  tag->SetLocalScale({1, 1, 1});
  tag->SetLocalEulerAngles({0, 0, 0});
  tag->SetLocalPosition({0, 0, 0});
  tag->SetActive(true);
  textObjs.emplace_back(tag);
  ++index;
}

void Level8::ClearTags() {
  // IsPassLevel may stay true here, but index 0 blocks the pass until new placements overwrite it.
  index = 0;
  for (auto& tag : textObjs)
    if (tag) mv::GameObject::Destroy(tag.get());
  textObjs.clear();
}

void Level8::OverOnclick() {
  if (IsPassLevel && index == kPassTags) PassLevel();
  else Error("");
}
