// button.cpp: clicks and the pressed look
#include "engine/ui/button.h"

#include "engine/core/registration.h"

namespace mv {

// Turns pointer events into a pressed flag and clicks. Tint reads that flag together with
// interactable, and a click runs the template's call list first, then the listeners added by code.
MV_COMPONENT(Button, Component) {
  MV_FIELD(onClick);
  MV_FIELD(interactable);
  MV_FIELD(pressedTint);
  MV_FIELD(disabledTint);
  MV_FIELD(backKey);
  MV_FIELD(enterKey);
}

void Button::Click(const PointerEvent* event) {
  if (!interactable || !isActiveAndEnabled()) return;
  // Listeners may destroy or re-bind this button: run copies.
  auto listeners = listeners_;
  InvokeCalls(onClick, event);
  // The owner is tested just before its call, so one destroyed by onClick or by an earlier
  // listener is skipped.
  for (auto& l : listeners)
    if (l.owner) l.fn();
}

Color Button::Tint() const {
  // Disabled wins even if interactable was cleared in mid-press.
  if (!interactable) return disabledTint;
  return pressed_ ? pressedTint : Color{};
}

bool Button::HandlesPointer(PointerKind kind) const {
  return kind == PointerKind::Down || kind == PointerKind::Up || kind == PointerKind::Click ||
         kind == PointerKind::Exit;
}

void Button::OnPointer(PointerKind kind, const PointerEvent& event) {
  switch (kind) {
    case PointerKind::Down: pressed_ = interactable; break;
    case PointerKind::Up:
    case PointerKind::Exit: pressed_ = false; break;
    case PointerKind::Click: Click(&event); break;
    default: break;
  }
}

}  // namespace mv
