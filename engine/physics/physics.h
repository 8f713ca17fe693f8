// physics.h: 2D box colliders on UI rects, body markers and the begin-overlap step
//
// Only begin events exist: every fixed step the world tests the shown, enabled colliders of
// its scene against each other and tells both objects when a pair starts to overlap. A pair
// reports only if at least one side has a Rigidbody2D (on its object or an ancestor). With a
// trigger on either side every component of both objects gets OnTriggerEnter2D, otherwise
// OnCollisionEnter2D. Nothing moves: bodies are markers, there is no simulation.
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace mv {

class Scene;
class Rigidbody2D;

class BoxCollider2D : public Component {
 public:
  bool isTrigger = false;
  // Box size in the rect's local units; an axis <= 0 takes the rect's own size.
  Vec2 size{0, 0};
  // Centre of the box from the rect's centre, in the rect's local units.
  Vec2 offset{0, 0};

  BoxCollider2D();
  ~BoxCollider2D() override;
  void OnEnable() override;
  void OnDisable() override;

  // The box in world units (rotation and scale of the whole chain included):
  // bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 out[4]) const;
  // The body this collider belongs to: on its object or the nearest ancestor; may be null.
  Rigidbody2D* attachedRigidbody() const;
  uint64_t id() const { return id_; }

 private:
  uint64_t id_;
};

class Rigidbody2D : public Component {
 public:
  enum BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };
  int bodyType = Dynamic;
  float gravityScale = 0;  // kept for templates; nothing falls
  // A body that is not simulated does not make its colliders report.
  bool simulated = true;
};

// True when two convex quads (corners in order around the edge) overlap with positive area;
// boxes that only touch do not.
bool BoxesOverlap(const Vec2 a[4], const Vec2 b[4]);

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene) : scene_(scene) {}
  // One fixed step: find the pairs that started to overlap and deliver their begin events.
  void Step();
  // Forgets every overlap, so pairs still overlapping begin again on the next step.
  void Reset() { touching_.clear(); }

 private:
  Scene& scene_;
  std::set<std::pair<uint64_t, uint64_t>> touching_;  // collider ids, smaller first
};

// Puts a physics world into the scene's fixed step (replacing any earlier one); returns it.
std::shared_ptr<PhysicsWorld> InstallPhysics(Scene& scene);

}  // namespace mv
