// object.h: scene objects (with their rect transform) and the components they carry
//
// Lifecycle of a component (docs/engine.md §2), in the order it can happen:
//   Awake      once, when its object is first active in the hierarchy
//   OnEnable   after Awake and whenever the object becomes active again (component enabled)
//   Start      once, before its first Update, only while active and enabled
//   FixedUpdate / Update / LateUpdate   every step or frame while active and enabled (the
//              steps a registered type overrides; all three for a type not registered)
//   OnDisable  when the object stops being active in the hierarchy, or before destroy
//   OnDestroy  when the deferred destroy takes effect at the end of the frame
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace mv {

class GameObject;
class Scene;
struct TypeInfo;

class Component : public Object {
 public:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The frame loop calls only the steps a registered type overrides (RegisterType finds them
  // at compile time), so an override may call these harmless base versions.
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Begin-overlap events of the 2D physics.
  virtual void OnTriggerEnter2D(GameObject* /*other*/) {}
  virtual void OnCollisionEnter2D(GameObject* /*other*/) {}

  GameObject* gameObject() const { return owner_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  // A held component's time stands still: it gets no FixedUpdate, Update or LateUpdate, and its
  // timed sequences wait with their waits lengthened by the time held, so all of it goes on
  // where it stopped once released (a game holds what a covering video must not let run on).
  bool timeHeld() const { return timeHeld_; }
  void SetTimeHeld(bool held) { timeHeld_ = held; }
  // The per-frame steps the scene calls; every step for a type that is not registered.
  enum Step : unsigned char { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllSteps = 7 };
  static constexpr int kStepCount = 3;  // bit i of a Step is step number i
  bool HasFixedUpdate() const { return (steps_ & kFixedUpdate) != 0; }
  bool HasUpdate() const { return (steps_ & kUpdate) != 0; }
  bool HasLateUpdate() const { return (steps_ & kLateUpdate) != 0; }
  const TypeInfo& Type() const;

  template <class T> T* GetComponent() const;

  // Roles the engine's own systems look for without a dynamic_cast on every frame.
  enum Role : unsigned char { kGraphic = 1, kPointerHandler = 2, kMask = 4, kLayout = 8, kCanvas = 16, kTint = 32 };
  bool HasRole(Role r) const { return (roles_ & r) != 0; }

 protected:
  void AddRole(Role r) { roles_ = static_cast<unsigned char>(roles_ | r); }

 private:
  friend class GameObject;
  friend class Scene;
  friend struct Lifecycle;
  friend struct CloneOps;
  friend class TemplateLoader;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool timeHeld_ = false;
  bool destroyed_ = false;
  unsigned char roles_ = 0;
  unsigned char steps_ = kAllSteps;  // from the type, when the scene registers the component
  size_t stepIndex_[kStepCount] = {};  // its place in each of the scene's step lists
};

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;

  // --- activity ---
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // --- hierarchy ---
  GameObject* parent() const { return parent_; }
  // Children in draw order (later ones draw above earlier ones).
  const std::vector<GameObject*>& children() const { return childList_; }
  int childCount() const { return static_cast<int>(childList_.size()); }
  GameObject* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Re-parents (null = scene root). The local rect values are kept unless keepWorld.
  void SetParent(GameObject* parent, bool keepWorld = false);
  // The child at a path of names joined by '/' ("Panel/Ok"), hidden ones included.
  GameObject* Find(std::string_view path) const;
  std::string Path() const;  // names from the root joined by '/'
  Scene* scene() const { return scene_; }
  bool IsTemplate() const { return isTemplate_; }

  // --- components ---
  template <class T> T* AddComponent();
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T> T* GetComponent() const;
  // The first live component `isA` accepts: GetComponent with the type test passed in.
  Component* FindComponent(bool (*isA)(const Component&)) const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // --- rect transform (units of the parent's space; canvas units under a canvas) ---
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);
  void SetAnchoredPosition(Vec2 position);
  void SetSizeDelta(Vec2 size);
  void SetLocalScale(Vec3 scale);
  void SetLocalEulerAngles(Vec3 euler);
  // Sets the size along both axes whatever the anchors (size delta adjusted).
  void SetSize(Vec2 size);

  Vec2 rectSize() const;      // parentSize × (anchorMax − anchorMin) + sizeDelta
  Vec3 localPosition() const; // the pivot in the parent's space, parent pivot at origin
  void SetLocalPosition(Vec3 position);
  Vec3 position() const;      // world position (world units)
  void SetPosition(Vec3 world);
  Vec3 eulerAngles() const;   // world rotation in degrees, each in [0, 360)
  void SetEulerAngles(Vec3 euler);
  // Moves along the object's own axes by world units (scale does not change the distance).
  void Translate(Vec3 delta);
  void Rotate(Vec3 euler);
  // Local rect space (origin at the pivot) → world, and its inverse.
  const Affine& LocalToWorld() const;
  Affine LocalToParent() const;
  // World corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 out[4]) const;
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local - Vec2{}); }

  // Changes whenever this rect's world map or size is recomputed, so derived values (its
  // corners on screen) can be kept until it changes.
  unsigned worldStamp() const {
    RecomputeIfDirty();
    return worldStamp_;
  }
  // Scratch space for the UI's per-frame work on this rect, keyed by worldStamp().
  struct DrawCache {
    unsigned stamp = 0, canvasStamp = 0;
    Vec2 corners[4];
  };
  mutable DrawCache drawCache;

  // A box in this rect's local space (origin at its pivot) holding its rect and those of all
  // its descendants, hidden ones too; kept until something below moves, resizes, comes or goes.
  void SubtreeBox(Vec2& lo, Vec2& hi) const;
  // The children whose subtree boxes (in this rect's local space) may meet the box lo..hi, in
  // order. A rect with kSortedChildren or more keeps them sorted by place, so a long list in a
  // small view finds the few in sight without looking at the others; with fewer (a plain walk
  // is as quick) it gives all of them.
  void ChildrenMeeting(Vec2 lo, Vec2 hi, std::vector<GameObject*>& out) const;
  static constexpr int kSortedChildren = 32;

  // Bumped whenever this rect's size, place or order of children changes (layouts read it).
  unsigned rectVersion() const { return rectVersion_; }
  // Bumped when a child is added, removed, reordered, shown or hidden, or changes size.
  unsigned childrenVersion() const { return childrenVersion_; }

  // The object is destroyed at the end of the frame (children with it).
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  bool IsDestroyed() const { return destroyed_; }

  static float unitsPerWorldUnit;  // 10 canvas units = 1 world unit

 private:
  friend class Scene;
  friend struct Lifecycle;
  friend struct CloneOps;
  friend class TemplateLoader;
  void MarkDirty();
  void RecomputeIfDirty() const;
  void AttachChild(std::unique_ptr<GameObject> child, int index = -1);
  std::unique_ptr<GameObject> DetachChild(GameObject* child);
  void SizeChanged();
  void Moved();
  // This object's subtree box and those of its ancestors need recomputing.
  void BoxChanged() const;

  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool isTemplate_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> childList_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{}, sizeDelta_{100, 100};
  float posZ_ = 0;
  Vec3 localScale_{1, 1, 1}, localEuler_{};
  unsigned rectVersion_ = 0;
  unsigned childrenVersion_ = 0;

  mutable bool dirty_ = true;
  mutable unsigned worldStamp_ = 0;
  mutable Vec2 size_{};
  mutable Affine world_{};
  // Stale boxes: a stale object's ancestors are stale too, so marking stops at the first one.
  mutable bool boxStale_ = true;
  mutable Vec2 boxLo_{}, boxHi_{};
  struct ChildBoxes;
  mutable std::unique_ptr<ChildBoxes> childBoxes_;  // only with many children; kept with the box
};

// --- templates ---

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  return static_cast<T*>(FindComponent([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (GameObject* child : childList_) {
    if (!includeInactive && !child->activeSelf_) continue;
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeSelf_) return out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
  for (GameObject* child : childList_) {
    auto sub = child->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace mv
