// scroll_view.h: a viewport that drags its content, with inertia, clamped to the content's bounds
//
// The viewport (this object unless set) clips through a RectMask on it; the content is a
// child of it, usually anchored at the top with its height fitted to what it holds. A drag
// that starts on a button inside scrolls and cancels the button's click (the event system
// sends the drag to us, the nearest handler of drags).
#pragma once
#include "engine/ui/pointer.h"

namespace mv {

class ScrollView : public Component, public PointerHandler {
 public:
  Ref<GameObject> content;
  Ref<GameObject> viewport;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  // The part of the speed left after one second of coasting.
  float decelerationRate = 0.135f;
  // Canvas units per step of Scroll() (a wheel or a key).
  float scrollSensitivity = 40;
  CallList onValueChanged;

  ScrollView() { AddRole(kPointerHandler); }
  void Start() override;
  void Update() override;
  bool HandlesPointer(PointerKind kind) const override;
  void OnPointer(PointerKind kind, const PointerEvent& event) override;

  // 0..1 per axis: (0, 0) shows the content's lower-left end, (1, 1) its upper-right end.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
  // Scrolls the least distance that shows `child` (a descendant of the content) whole; a child
  // bigger than the viewport is shown from its top or left edge.
  void ScrollTo(GameObject* child);
  // Scrolls by steps of scrollSensitivity, as a wheel does (+y shows what is further up).
  void Scroll(Vec2 steps);
  void StopMovement() { velocity_ = {}; }
  // Canvas units per second in the content's parent space.
  Vec2 velocity() const { return velocity_; }
  bool IsDragging() const { return dragging_; }

 private:
  struct Bounds {
    Vec2 min, max;
  };
  GameObject* View() const;
  Bounds ViewBounds() const;
  // The content's rect in the viewport's space; grown to the viewport's size where smaller,
  // about the content's pivot, so a short list stays at its anchored end.
  Bounds ContentBounds() const;
  // Moves the content by a vector of the viewport's space.
  void MoveContent(Vec2 viewDelta);
  // The move (viewport space) that brings the content back within its bounds.
  Vec2 ClampOffset() const;
  // Applies the clamp; returns which axes had to be stopped.
  Vec2 Clamp();
  Vec2 Mask(Vec2 v) const { return {horizontal ? v.x : 0, vertical ? v.y : 0}; }

  bool dragging_ = false;
  Vec2 dragOrigin_;       // pointer at the press, viewport space
  Vec2 contentOrigin_;    // the content's anchored position then
  Vec2 velocity_;
  Vec2 lastPosition_;
  bool haveLast_ = false;
};

}  // namespace mv
