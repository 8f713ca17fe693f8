// scroll_view.cpp: dragging, coasting and clamping the content of a scroll view
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"

namespace mv {

// Moves the content under a fixed view by drag, coasting, wheel or direct request, and keeps it
// from leaving the view's edges. Bounds are compared in the view's local space; MoveContent
// converts a shift from there to the content's parent. Pointer events move the content at once,
// while Update measures the speed during a drag, spends it as coasting afterwards, clamps again
// and reports the change.
MV_COMPONENT(ScrollView, Component) {
  MV_FIELD(content);
  MV_FIELD(viewport);
  MV_FIELD(horizontal);
  MV_FIELD(vertical);
  MV_FIELD(inertia);
  MV_FIELD(decelerationRate);
  MV_FIELD(scrollSensitivity);
  MV_FIELD(onValueChanged);
  MV_METHOD(StopMovement);
  MV_METHOD(SetVerticalNormalizedPosition);
}

namespace {
// Offsets smaller than this count as in place, so float rounding does not keep nudging the
// content.
constexpr float kEpsilon = 0.001f;
constexpr float kStopSpeed = 1;  // canvas units per second
}  // namespace

GameObject* ScrollView::View() const { return viewport ? viewport.get() : gameObject(); }

// The local origin is the pivot: a 200 x 100 view with a centred pivot spans (-100, -50) to (100,
// 50).
ScrollView::Bounds ScrollView::ViewBounds() const {
  const GameObject* v = View();
  Vec2 size = v->rectSize();
  Vec2 lo = -(v->pivot() * size);
  return {lo, lo + size};
}

ScrollView::Bounds ScrollView::ContentBounds() const {
  const GameObject* c = content.get();
  Affine toView;
  // A view scaled to zero has no inverse; returning its own bounds makes the clamp offset zero, so
  // the content stays put.
  if (!View()->LocalToWorld().Inverse(toView)) return ViewBounds();
  Affine m = toView * c->LocalToWorld();
  Vec2 size = c->rectSize();
  Vec2 lo = -(c->pivot() * size), hi = lo + size;
  // All four corners are needed because the content may be rotated or scaled relative to the view.
  Vec2 pts[4] = {m.Apply(lo), m.Apply({lo.x, hi.y}), m.Apply(hi), m.Apply({hi.x, lo.y})};
  Bounds b{pts[0], pts[0]};
  for (const Vec2& p : pts) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  Bounds view = ViewBounds();
  Vec2 pivot = c->pivot();
  // Content smaller than the view is treated as if it filled it, growing away from its pivot. At
  // 60 high in a view of 100 with pivot y 1, the 40 is added below, so clamping holds it at the
  // top.
  Vec2 excess = (view.max - view.min) - (b.max - b.min);
  if (excess.x > 0) { b.min.x -= excess.x * pivot.x; b.max.x += excess.x * (1 - pivot.x); }
  if (excess.y > 0) { b.min.y -= excess.y * pivot.y; b.max.y += excess.y * (1 - pivot.y); }
  return b;
}

void ScrollView::MoveContent(Vec2 viewDelta) {
  GameObject* c = content.get();
  if (!c || (viewDelta.x == 0 && viewDelta.y == 0)) return;
  Vec2 d = viewDelta;
  // anchoredPosition is in the parent's axes. Directly under the view these match; otherwise the
  // shift goes through world space, as a vector so that translation does not count.
  if (c->parent() && c->parent() != View()) {
    Affine toParent;
    if (!c->parent()->LocalToWorld().Inverse(toParent)) return;
    d = toParent.ApplyVector(View()->LocalToWorld().ApplyVector(d));
  }
  c->SetAnchoredPosition(c->anchoredPosition() + d);
}

Vec2 ScrollView::ClampOffset() const {
  Bounds view = ViewBounds(), b = ContentBounds();
  Vec2 off;
  // For a view of 0..100, content at 20..150 yields -20 and content at -120..80 yields 20.
  // ContentBounds is at least as large as the view, so both ends cannot be open at once.
  auto axis = [](float vmin, float vmax, float cmin, float cmax) {
    float minOffset = vmin - cmin, maxOffset = vmax - cmax;
    if (minOffset < -kEpsilon) return minOffset;
    if (maxOffset > kEpsilon) return maxOffset;
    return 0.0f;
  };
  if (horizontal) off.x = axis(view.min.x, view.max.x, b.min.x, b.max.x);
  if (vertical) off.y = axis(view.min.y, view.max.y, b.min.y, b.max.y);
  return off;
}

Vec2 ScrollView::Clamp() {
  Vec2 off = ClampOffset();
  MoveContent(off);
  return off;
}

void ScrollView::Start() {
  if (content) Clamp();
  // Taken after the clamp, so the first correction is not reported as a change.
  if (content) lastPosition_ = content->anchoredPosition();
  haveLast_ = static_cast<bool>(content);
}

bool ScrollView::HandlesPointer(PointerKind kind) const {
  return kind == PointerKind::BeginDrag || kind == PointerKind::Drag || kind == PointerKind::EndDrag ||
         kind == PointerKind::Scroll;
}

void ScrollView::OnPointer(PointerKind kind, const PointerEvent& event) {
  GameObject* c = content.get();
  if (!c) return;
  switch (kind) {
    case PointerKind::Scroll:
      if (!dragging_) Scroll(event.scroll);
      break;
    case PointerKind::BeginDrag:
      // From the press, so the content keeps under the finger from the first pixel.
      dragging_ = ScreenPointToLocal(View(), event.pressPosition, dragOrigin_);
      contentOrigin_ = c->anchoredPosition();
      StopMovement();
      break;
    case PointerKind::Drag: {
      Vec2 now;
      if (!dragging_ || !ScreenPointToLocal(View(), event.position, now)) break;
      // Back to where the drag began, then by the whole way the pointer went.
      Vec2 back = c->anchoredPosition() - contentOrigin_;
      if (back.x != 0 || back.y != 0) c->SetAnchoredPosition(contentOrigin_);
      // Measured from the start of the drag, not from the last event: after 80 units with room for
      // 50, coming back 20 still asks for 60, and the content leaves the edge only once the
      // pointer is back at 50.
      MoveContent(Mask(now - dragOrigin_));
      Clamp();
      break;
    }
    // The velocity is kept, and Update coasts on it from here.
    case PointerKind::EndDrag: dragging_ = false; break;
    default: break;
  }
}

void ScrollView::Update() {
  GameObject* c = content.get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime;
  // A press on the view catches a coasting content (the press itself may go to a button).
  if (Input::pointerWentDown && !dragging_) {
    Vec2 p;
    Bounds view = ViewBounds();
    if (ScreenPointToLocal(View(), Input::pointerPosition, p) && p.x >= view.min.x && p.x <= view.max.x &&
        p.y >= view.min.y && p.y <= view.max.y)
      StopMovement();
  }
  if (!dragging_ && (velocity_.x != 0 || velocity_.y != 0)) {
    if (!inertia) {
      velocity_ = {};
    } else {
      // The rate is the share of speed left after one second, whatever the frame rate: 0.25 leaves
      // half after 0.5 s.
      float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
      velocity_ = Mask(velocity_ * keep);
      // Decay by a factor only approaches zero, so a slow rest is cut off.
      if (velocity_.Length() < kStopSpeed) velocity_ = {};
      c->SetAnchoredPosition(c->anchoredPosition() + velocity_ * dt);
    }
  }
  // Also catches content that shrank or a viewport that grew.
  Vec2 off = Clamp();
  // An axis that hit its edge stops while the other goes on coasting.
  if (off.x != 0) velocity_.x = 0;
  if (off.y != 0) velocity_.y = 0;
  Vec2 pos = c->anchoredPosition();
  if (dragging_ && dt > 0 && haveLast_) {
    Vec2 now = (pos - lastPosition_) / dt;
    // Blends the measured speed in to smooth out jumps: a frame of 0.02 s counts for 0.2, one of
    // 0.1 s or more replaces the old speed.
    float t = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (now - velocity_) * t;
  }
  // Compares positions, so a move by any route is reported, at most once per frame. A move made by
  // a listener shows up in the next Update, because pos was read before the call.
  if (haveLast_ && !(pos == lastPosition_) && !onValueChanged.empty()) InvokeCalls(onValueChanged);
  lastPosition_ = pos;
  haveLast_ = true;
}

Vec2 ScrollView::normalizedPosition() const {
  if (!content) return {};
  Bounds view = ViewBounds(), b = ContentBounds();
  auto axis = [](float vmin, float vmax, float cmin, float cmax) {
    // 0 is the left or lower edge, 1 the right or upper. View 0..100 with content -50..250 has a
    // range of 200 and gives 50 / 200 = 0.25.
    float range = (cmax - cmin) - (vmax - vmin);
    if (range <= kEpsilon) return vmin > cmin + kEpsilon ? 1.0f : 0.0f;
    return (vmin - cmin) / range;
  };
  return {axis(view.min.x, view.max.x, b.min.x, b.max.x), axis(view.min.y, view.max.y, b.min.y, b.max.y)};
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
  if (!content) return;
  Bounds view = ViewBounds(), b = ContentBounds();
  auto axis = [](float want, float vmin, float vmax, float cmin, float cmax) {
    float range = (cmax - cmin) - (vmax - vmin);
    if (range <= 0) return 0.0f;
    // The content's lower edge goes to vmin - n × range.
    return (vmin - Clamp01(want) * range) - cmin;
  };
  // An axis the view does not scroll keeps its position whatever n asks.
  Vec2 move{horizontal ? axis(n.x, view.min.x, view.max.x, b.min.x, b.max.x) : 0,
            vertical ? axis(n.y, view.min.y, view.max.y, b.min.y, b.max.y) : 0};
  MoveContent(move);
  StopMovement();
}

void ScrollView::ScrollTo(GameObject* child) {
  if (!content || !child) return;
  Affine toView;
  if (!View()->LocalToWorld().Inverse(toView)) return;
  Vec2 w[4];
  child->GetWorldCorners(w);
  Bounds cb{toView.Apply(w[0]), toView.Apply(w[0])};
  for (const Vec2& p : w) {
    Vec2 q = toView.Apply(p);
    cb.min = {std::min(cb.min.x, q.x), std::min(cb.min.y, q.y)};
    cb.max = {std::max(cb.max.x, q.x), std::max(cb.max.y, q.y)};
  }
  Bounds view = ViewBounds();
  Vec2 move;
  if (horizontal) {
    // Moves no further than needed: with a view of 0..100, a child at 120..150 shifts by -50 and
    // one already visible not at all. A child wider than the view shows its left edge.
    if (cb.max.x - cb.min.x > view.max.x - view.min.x || cb.min.x < view.min.x) move.x = view.min.x - cb.min.x;
    else if (cb.max.x > view.max.x) move.x = view.max.x - cb.max.x;
  }
  if (vertical) {
    // Vertically the top edge has priority, as y points up here.
    if (cb.max.y - cb.min.y > view.max.y - view.min.y || cb.max.y > view.max.y) move.y = view.max.y - cb.max.y;
    else if (cb.min.y < view.min.y) move.y = view.min.y - cb.min.y;
  }
  MoveContent(move);
  // Bringing a child near the end to the edge could pull the content too far.
  Clamp();
  StopMovement();
}

void ScrollView::Scroll(Vec2 steps) {
  if (!content) return;
  // Wheel up shows what is above: the content moves down.
  MoveContent(Mask(Vec2{-steps.x, -steps.y} * scrollSensitivity));
  Clamp();
}

}  // namespace mv
