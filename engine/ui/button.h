// button.h: a clickable rect with a click list, a pressed tint and an interactable flag
#pragma once
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/pointer.h"

namespace mv {

class Button : public Component, public PointerHandler {
 public:
  CallList onClick;          // from the template
  bool interactable = true;
  Color pressedTint{0.85f, 0.85f, 0.85f, 1};
  Color disabledTint{0.7f, 0.7f, 0.7f, 0.6f};
  // The screen's back or return control: Esc and the system back key tap it (PressBackKey).
  bool backKey = false;
  // Enter in the last text field of its screen presses it (a panel's main button).
  bool enterKey = false;

  Button() {
    AddRole(kPointerHandler);
    AddRole(kTint);
  }
  // Listeners added by code (not copied by clone, as in the usual engines). Each is held for
  // its owner: once the owner is destroyed the listener is skipped, so a late click can never
  // reach a dead screen or level.
  void AddListener(const Component* owner, std::function<void()> listener) {
    listeners_.push_back({owner, std::move(listener)});
  }
  template <class T>
  void AddListener(T* owner, void (T::*op)()) {
    AddListener(owner, [owner, op] { (owner->*op)(); });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  // Fires the click list and the listeners, when shown and interactable.
  void Click(const PointerEvent* event = nullptr);
  bool IsPressed() const { return pressed_; }
  // The multiplier applied to the colour of the graphic on the same object.
  Color Tint() const;

  bool HandlesPointer(PointerKind kind) const override;
  void OnPointer(PointerKind kind, const PointerEvent& event) override;

 private:
  struct Listener {
    Ref<const Component> owner;
    std::function<void()> fn;
  };
  std::vector<Listener> listeners_;
  bool pressed_ = false;
};

}  // namespace mv
