// event_binding.cpp: dispatching bound pointer events
#include "engine/ui/event_binding.h"

#include "engine/core/registration.h"

namespace mv {

MV_COMPONENT(EventBinding, Component) {
  MV_FIELD(click);
  MV_FIELD(down);
  MV_FIELD(up);
  MV_FIELD(drag);
  MV_FIELD(beginDrag);
  MV_FIELD(endDrag);
  MV_FIELD(enter);
  MV_FIELD(exit);
}

void EventBinding::On(PointerKind kind, std::function<void(const PointerEvent&)> listener) {
  listeners_.emplace_back(kind, std::move(listener));
}

const CallList& EventBinding::ListFor(PointerKind kind) const {
  switch (kind) {
    case PointerKind::Click: return click;
    case PointerKind::Down: return down;
    case PointerKind::Up: return up;
    case PointerKind::Drag: return drag;
    case PointerKind::BeginDrag: return beginDrag;
    case PointerKind::EndDrag: return endDrag;
    case PointerKind::Enter: return enter;
    case PointerKind::Exit: return exit;
    case PointerKind::Scroll: break;  // templates bind no wheel
  }
  static const CallList kNone;
  return kNone;
}

bool EventBinding::BindsAnything() const {
  for (const CallList* list : {&click, &down, &up, &drag, &beginDrag, &endDrag, &enter, &exit})
    if (!list->empty()) return true;
  return !listeners_.empty();
}

bool EventBinding::HandlesPointer(PointerKind kind) const {
  // The press target is the one that takes the down; a binding of any kind takes it, so its
  // up reaches it after a drag or a tap even when it binds no down.
  if (kind == PointerKind::Down) return BindsAnything();
  if (!ListFor(kind).empty()) return true;
  for (const auto& l : listeners_)
    if (l.first == kind) return true;
  return false;
}

void EventBinding::OnPointer(PointerKind kind, const PointerEvent& event) {
  auto listeners = listeners_;
  InvokeCalls(ListFor(kind), &event);
  for (auto& l : listeners)
    if (l.first == kind) l.second(event);
}

}  // namespace mv
