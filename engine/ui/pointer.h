// pointer.h: the pointer events a component can take, and the interface that takes them
#pragma once
#include "engine/core/calls.h"

namespace mv {

// Scroll is a wheel turn over the object (PointerEvent::scroll).
enum class PointerKind { Down, Up, Click, BeginDrag, Drag, EndDrag, Enter, Exit, Scroll };

// A component that takes pointer events (buttons, event bindings, scroll views, input fields).
// The event system asks the nearest object at or above the hit whether it handles a kind.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool HandlesPointer(PointerKind kind) const = 0;
  virtual void OnPointer(PointerKind kind, const PointerEvent& event) = 0;
};

}  // namespace mv
