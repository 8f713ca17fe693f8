// level15_item.cpp: the flying figure's per-frame motion and what its overlaps mean
#include "game/puzzles/level15_item.h"

#include "engine/core/registration.h"
#include "engine/ui/input.h"
#include "game/puzzles/level15.h"

MV_COMPONENT(Level15Item, Component) {}

void Level15Item::Start() { level15 = gameObject()->GetComponentInParent<Level15>(); }

void Level15Item::Update() {
  if (!level15 || !level15->IsStart) return;
  // Counted per frame, not per second: a tap lifts it 0.5 units in the same frame.
  if (mv::Input::pointerWentDown) index = -1;
  mv::GameObject* self = gameObject();
  self->SetPosition(self->position() + mv::Vec3{0, -kLift * index, 0});
  if (index < kMaxFall) index += kFallStep;
}

void Level15Item::OnTriggerEnter2D(mv::GameObject* other) {
  if (!other) return;
  if (other->name == "home") Success.Fire();
  else if (other->name == "wall") Fail01.Fire();
  else Fail02.Fire();
}
