// level47.cpp: level 47, a hidden right ring among the rings, found by dropping the finger on it
#include "game/puzzles/level47.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

// Start draws one ring as the answer and wires each ring's button to the wrong-tap handler.
// Dragging then moves the finger through the shared level tools, and the release alone decides:
// close to the drawn ring it passes, anywhere else the finger returns to the place stored in
// Start.
MV_COMPONENT(Level47, LevelBase) {
  MV_FIELD(yard);
  MV_FIELD(rings);
  MV_METHOD(OnClickError);
  MV_METHOD(DragYard);
  MV_METHOD(UpPoint);
}

void Level47::Start() {
  if (yard) firsPos = yard->localPosition();
  // Keeps the draw inside a shorter list: two rings give min(4, 2) = 2, and an empty list draws
  // nothing.
  int candidates = std::min(kCandidates, static_cast<int>(rings.size()));
  if (candidates > 0) curRing = rings[mv::Random::Range(0, candidates)];
  for (const auto& ring : rings) {
    auto* button = ring ? ring->GetComponent<mv::Button>() : nullptr;
    if (button) button->AddListener(this, &Level47::OnClickError);
    else mv::LogWarning("Level47: a ring without a button cannot be tapped");
  }
}

void Level47::DragYard() {
  if (yard) LevelManager::Instance()->GetLevelTools()->MoveImage(yard.get());
}

void Level47::UpPoint() {
  if (!yard) return;
  // Without a drawn ring the distance becomes 30, which fails the strict test below, so the finger
  // just goes back.
  float d = curRing ? mv::Distance(yard->localPosition().xy(), curRing->localPosition().xy()) : kFit;
  if (d < kFit) {
    mv::LogInfo("=========正确====" + std::to_string(d));
    PassLevel();
    return;
  }
  yard->SetLocalPosition(firsPos);
}
