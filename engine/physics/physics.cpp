// physics.cpp: box colliders, body markers and the O(n²) begin-overlap step
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registration.h"
#include "engine/core/scene.h"

namespace mv {

MV_COMPONENT(BoxCollider2D, Component) {
  MV_FIELD(isTrigger);
  MV_FIELD(size);
  MV_FIELD(offset);
}

MV_COMPONENT(Rigidbody2D, Component) {
  MV_FIELD(bodyType);
  MV_FIELD(gravityScale);
  MV_FIELD(simulated);
}

namespace {

// Colliders between their OnEnable and OnDisable, in the order they were shown; every scene's
// world picks its own out, so the step never walks all components.
std::vector<BoxCollider2D*>& Shown() {
  static std::vector<BoxCollider2D*> list;
  return list;
}

uint64_t NextColliderId() {
  static uint64_t next = 0;
  return ++next;
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Overlaps thinner than this (world units) count as touching: edges that meet exactly
// must not flicker in and out through rounding.
constexpr float kTouch = 1e-4f;

bool SeparatedOn(Vec2 axis, const Vec2 a[4], const Vec2 b[4]) {
  float len = axis.Length();
  if (len < 1e-12f) return false;
  axis = axis / len;
  float aMin = Dot(axis, a[0]), aMax = aMin, bMin = Dot(axis, b[0]), bMax = bMin;
  for (int i = 1; i < 4; ++i) {
    float pa = Dot(axis, a[i]), pb = Dot(axis, b[i]);
    aMin = std::min(aMin, pa), aMax = std::max(aMax, pa);
    bMin = std::min(bMin, pb), bMax = std::max(bMax, pb);
  }
  return aMax <= bMin + kTouch || bMax <= aMin + kTouch;
}

Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

void DeliverBegin(const Ref<BoxCollider2D>& self, const Ref<BoxCollider2D>& other, bool trigger) {
  // A callback earlier in this step may have hidden or destroyed either side.
  if (!self || !self->isActiveAndEnabled() || !other) return;
  GameObject* me = self->gameObject();
  GameObject* them = other->gameObject();
  std::vector<Ref<Component>> targets;
  for (const auto& c : me->components()) targets.emplace_back(c.get());
  // Every component hears it, disabled ones too, so a handler can switch itself on.
  for (const Ref<Component>& c : targets) {
    Component* comp = c.get();
    if (!comp || !self || !self->isActiveAndEnabled()) continue;
    if (trigger) comp->OnTriggerEnter2D(them);
    else comp->OnCollisionEnter2D(them);
  }
}

}  // namespace

// --- BoxCollider2D ---

BoxCollider2D::BoxCollider2D() : id_(NextColliderId()) {}

BoxCollider2D::~BoxCollider2D() { std::erase(Shown(), this); }

void BoxCollider2D::OnEnable() {
  auto& list = Shown();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void BoxCollider2D::OnDisable() { std::erase(Shown(), this); }

void BoxCollider2D::GetWorldCorners(Vec2 out[4]) const {
  const GameObject* o = gameObject();
  Vec2 rect = o->rectSize();
  Vec2 s{size.x > 0 ? size.x : rect.x, size.y > 0 ? size.y : rect.y};
  // The local rect runs from -pivot*rect to (1-pivot)*rect; the box sits on its centre.
  Vec2 centre = rect * (Vec2{0.5f, 0.5f} - o->pivot()) + offset;
  Vec2 lo = centre - s * 0.5f, hi = centre + s * 0.5f;
  const Affine& w = o->LocalToWorld();
  out[0] = w.Apply({lo.x, lo.y});
  out[1] = w.Apply({lo.x, hi.y});
  out[2] = w.Apply({hi.x, hi.y});
  out[3] = w.Apply({hi.x, lo.y});
}

Rigidbody2D* BoxCollider2D::attachedRigidbody() const {
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

// --- the overlap test ---

bool BoxesOverlap(const Vec2 a[4], const Vec2 b[4]) {
  // Separating axes of two parallelograms: the normals of their two edge directions.
  const Vec2 axes[4] = {Perp(a[1] - a[0]), Perp(a[3] - a[0]), Perp(b[1] - b[0]), Perp(b[3] - b[0])};
  for (const Vec2& axis : axes)
    if (SeparatedOn(axis, a, b)) return false;
  return true;
}

// --- PhysicsWorld ---

void PhysicsWorld::Step() {
  struct Entry {
    Ref<BoxCollider2D> ref;
    uint64_t id;
    const GameObject* object;
    const Rigidbody2D* body;
    bool trigger;
    Vec2 corners[4];
    Vec2 lo, hi;
  };
  std::vector<Entry> entries;
  for (BoxCollider2D* c : Shown()) {
    GameObject* o = c->gameObject();
    if (!o || o->scene() != &scene_ || !c->isActiveAndEnabled()) continue;
    Entry e{c, c->id(), o, nullptr, c->isTrigger, {}, {}, {}};
    if (Rigidbody2D* body = c->attachedRigidbody(); body && body->simulated) e.body = body;
    c->GetWorldCorners(e.corners);
    // A box with no area overlaps nothing.
    if (std::fabs(Cross(e.corners[1] - e.corners[0], e.corners[3] - e.corners[0])) < 1e-12f) continue;
    e.lo = e.hi = e.corners[0];
    for (int i = 1; i < 4; ++i) {
      e.lo = {std::min(e.lo.x, e.corners[i].x), std::min(e.lo.y, e.corners[i].y)};
      e.hi = {std::max(e.hi.x, e.corners[i].x), std::max(e.hi.y, e.corners[i].y)};
    }
    entries.push_back(std::move(e));
  }

  struct Begin {
    Ref<BoxCollider2D> a, b;
    bool trigger;
  };
  std::vector<Begin> begins;
  std::set<std::pair<uint64_t, uint64_t>> now;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& a = entries[i];
    for (size_t j = i + 1; j < entries.size(); ++j) {
      const Entry& b = entries[j];
      if (a.object == b.object) continue;
      if (!a.body && !b.body) continue;
      if (a.body && a.body == b.body) continue;  // two parts of one body
      if (a.hi.x <= b.lo.x || b.hi.x <= a.lo.x || a.hi.y <= b.lo.y || b.hi.y <= a.lo.y) continue;
      if (!BoxesOverlap(a.corners, b.corners)) continue;
      auto key = std::minmax(a.id, b.id);
      now.insert(key);
      if (!touching_.count(key)) begins.push_back({a.ref, b.ref, a.trigger || b.trigger});
    }
  }
  touching_ = std::move(now);

  for (const Begin& e : begins) {
    DeliverBegin(e.a, e.b, e.trigger);
    DeliverBegin(e.b, e.a, e.trigger);
  }
}

std::shared_ptr<PhysicsWorld> InstallPhysics(Scene& scene) {
  auto world = std::make_shared<PhysicsWorld>(scene);
  scene.systems.physicsStep = [world] { world->Step(); };
  return world;
}

}  // namespace mv
