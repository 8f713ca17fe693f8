// scene.h: the one scene: its root objects, the frame pipeline and the deferred work
//
// One frame, in order (docs/engine.md §1):
//   1 input            (systems.input)
//   2 pending Starts
//   3 fixed steps      FixedUpdate of every component whose type has one, then systems.physicsStep, per 0.02 s
//   4 pending Starts; systems.events (pointer events, clicks); Update
//   5 timed sequences resume
//   6 pending Starts; LateUpdate
//   7 systems.layout; pending Starts
//   8 systems.draw
//   9 deferred destroys: OnDisable then OnDestroy, children too
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace mv {

// Timed sequences (engine/time) sit above the core: their module hands the scene these when it
// starts its first sequence; before that there is nothing to resume or to end.
struct SequenceHooks {
  void (*resumeDue)() = nullptr;                    // frame step 5
  void (*endOf)(const Component* owner) = nullptr;  // its object was hidden or it was destroyed
};
inline SequenceHooks sequenceHooks;

// The hooks through which the other engine modules take part in a frame.
struct FrameSystems {
  std::function<void()> input;
  std::function<void()> physicsStep;
  std::function<void()> events;
  std::function<void()> layout;
  std::function<void()> draw;
};

class Scene {
 public:
  Scene();
  ~Scene();
  static Scene& Current();

  // Takes ownership of a new root object (placed last among the roots).
  GameObject* AddRoot(std::unique_ptr<GameObject> object);
  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  const std::vector<GameObject*>& roots() const { return rootList_; }
  // First object, in hierarchy order, whose full path ends with `suffix` ("Panel/Ok").
  GameObject* FindBySuffix(std::string_view suffix, bool includeHidden = false) const;
  GameObject* FindByName(std::string_view name) const;

  // Runs one whole frame of `frameSeconds` real time.
  void RunFrame(double frameSeconds);
  FrameSystems systems;

  // Destroys everything now (tests, shutdown): OnDisable/OnDestroy run.
  void Clear();

  // --- used by objects and components ---
  void QueueStart(Component* c);
  void RunPendingStarts();
  void QueueDestroy(GameObject* object);
  void QueueDestroy(Component* component);
  void FlushDestroys();
  void Register(Component* c);

 private:
  friend class GameObject;
  friend struct Lifecycle;
  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> rootList_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<std::unique_ptr<GameObject>> doomedObjects_;
  std::vector<Component*> doomedComponents_;
  // Per step (Component::kStepCount of them), the components whose type overrides it, in
  // creation order, so a frame visits only those; null where a component has gone.
  std::vector<Component*> steppers_[Component::kStepCount];
  bool compactNeeded_ = false;
  // Runs the step on each started, shown and enabled component of its list; components
  // added meanwhile wait for the next frame.
  void RunStep(int step, void (Component::*fn)());
};

// True when the object's full path ends with `suffix`, compared name by name ("A/B" matches
// ".../A/B", not ".../xA/B").
bool PathEndsWith(const GameObject* object, std::string_view suffix);

// The lifecycle transitions, in one place.
struct Lifecycle {
  // The object's active-in-hierarchy flag may have changed: run Awake/OnEnable or OnDisable.
  static void Refresh(GameObject* object);
  static void ComponentAdded(Component* c);
  static void SetEnabled(Component* c, bool on);
  static void Unregister(Component* c);
};

}  // namespace mv
