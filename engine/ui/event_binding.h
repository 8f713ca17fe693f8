// event_binding.h: per-object pointer events bound to public operations by name
//
//   { "type": "EventBinding", "drag": [ { "target": "@:Level5", "method": "OnRub" } ] }
// An event the binding lists stops here; the others bubble on to the parents. A binding that
// lists anything takes the press, so the up, click and drag it lists all reach it.
#pragma once
#include <functional>
#include <vector>

#include "engine/ui/pointer.h"

namespace mv {

class EventBinding : public Component, public PointerHandler {
 public:
  CallList click, down, up, drag, beginDrag, endDrag, enter, exit;

  EventBinding() { AddRole(kPointerHandler); }
  // Code may listen too (not copied by clone).
  void On(PointerKind kind, std::function<void(const PointerEvent&)> listener);

  bool HandlesPointer(PointerKind kind) const override;
  void OnPointer(PointerKind kind, const PointerEvent& event) override;

 private:
  const CallList& ListFor(PointerKind kind) const;
  bool BindsAnything() const;
  std::vector<std::pair<PointerKind, std::function<void(const PointerEvent&)>>> listeners_;
};

}  // namespace mv
