// scene.cpp: the scene, the frame pipeline and the lifecycle transitions
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/dispatcher.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace mv {
namespace {
Scene* g_current = nullptr;

// Checked right before each call, so a component that an earlier callback in the same step
// disabled or hid is skipped.
bool Runs(const Component* c) {
  return c->started() && c->isActiveAndEnabled() && !c->timeHeld();
}
}  // namespace

Scene::Scene() { g_current = this; }

Scene::~Scene() {
  // Runs while g_current may still point here, so OnDisable and OnDestroy callbacks can reach this
  // scene through Current().
  Clear();
  if (g_current == this) g_current = nullptr;
}

Scene& Scene::Current() {
  if (!g_current) {
    static Scene fallback;
    // The static's constructor sets g_current only once; this assignment brings the same fallback
    // back after a later scene was current and died.
    g_current = &fallback;
  }
  return *g_current;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  std::vector<GameObject*> stack{raw};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // An object already in this scene keeps its step entries, since registering twice would run
    // its steps twice per frame. Its children are walked all the same.
    if (o->scene_ != this) {
      o->scene_ = this;
      for (auto& c : o->components_) Register(c.get());
    }
    for (GameObject* ch : o->childList_) stack.push_back(ch);
  }
  raw->parent_ = nullptr;
  owned_.push_back(std::move(object));
  rootList_.push_back(raw);
  raw->MarkDirty();
  // Last, because Awake and OnEnable run in here and need the object to be listed, owned and
  // registered.
  Lifecycle::Refresh(raw);
  return raw;
}

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(name);
  if (!parent) return AddRoot(std::move(object));
  GameObject* raw = object.get();
  raw->scene_ = this;
  parent->AttachChild(std::move(object));
  Lifecycle::Refresh(raw);
  return raw;
}

// Works from the last name upwards: for "Panel/Ok" it compares "Ok" with the object, then "Panel"
// with its parent. An empty suffix matches everything, and a leading slash changes nothing.
bool PathEndsWith(const GameObject* o, std::string_view suffix) {
  while (!suffix.empty()) {
    if (!o) return false;
    size_t slash = suffix.rfind('/');
    std::string_view last = slash == std::string_view::npos ? suffix : suffix.substr(slash + 1);
    if (o->name != last) return false;
    suffix = slash == std::string_view::npos ? std::string_view{} : suffix.substr(0, slash);
    o = o->parent();
  }
  return true;
}

namespace {
GameObject* FindIn(GameObject* o, std::string_view suffix, bool includeHidden) {
  // Without includeHidden, an inactive object cuts off its whole subtree, even children that are
  // active themselves.
  if (!includeHidden && !o->activeSelf()) return nullptr;
  if (PathEndsWith(o, suffix)) return o;
  for (GameObject* ch : o->children())
    if (GameObject* hit = FindIn(ch, suffix, includeHidden)) return hit;
  return nullptr;
}
}  // namespace

GameObject* Scene::FindBySuffix(std::string_view suffix, bool includeHidden) const {
  for (GameObject* root : rootList_)
    if (GameObject* hit = FindIn(root, suffix, includeHidden)) return hit;
  return nullptr;
}

GameObject* Scene::FindByName(std::string_view name) const { return FindBySuffix(name, true); }

// Bit n of the type's mask stands for step n: a mask of 5 puts the component in lists 0 and 2. The
// stored index lets Unregister find the entry without a search.
void Scene::Register(Component* c) {
  c->steps_ = c->Type().steps;
  for (int step = 0; step < Component::kStepCount; ++step) {
    if (!(c->steps_ & (1 << step))) continue;
    c->stepIndex_[step] = steppers_[step].size();
    steppers_[step].push_back(c);
  }
}

void Scene::RunStep(int step, void (Component::*fn)()) {
  auto& list = steppers_[step];
  // The count is fixed up front and entries are reached by index, because a callback may add
  // components, which grows the list and can move its storage.
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && Runs(c)) (c->*fn)();
  }
}

void Scene::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  pendingStart_.emplace_back(c);
}

void Scene::RunPendingStarts() {
  // The size is read again on each pass, so a Start that queues further components has them
  // started in this same call.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].get();
    if (!c) continue;
    // Cleared before the check below; otherwise QueueStart would refuse a component that was
    // hidden now and shown later.
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again when shown
    // Set before the callbacks, so disabling and enabling the component inside Start cannot queue
    // it a second time.
    c->started_ = true;
    RunStartBindings(*c);
    c->Start();
  }
  pendingStart_.clear();
}

void Scene::QueueDestroy(GameObject* object) {
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyed_ = true;
    for (GameObject* ch : o->childList_) stack.push_back(ch);
  }
  // Leaves its parent's children at once; stays alive until the end of the frame.
  std::unique_ptr<GameObject> owned;
  if (object->parent_) {
    GameObject* parent = object->parent_;
    owned = parent->DetachChild(object);
    object->parent_ = parent;  // its world place stays readable until it is gone
  } else {
    std::erase(rootList_, object);
    for (auto it = owned_.begin(); it != owned_.end(); ++it)
      if (it->get() == object) {
        owned = std::move(*it);
        owned_.erase(it);
        break;
      }
  }
  // A second request for the same root finds nothing in owned_, so nothing is added twice.
  if (owned) doomedObjects_.push_back(std::move(owned));
}

void Scene::QueueDestroy(Component* component) {
  component->destroyed_ = true;
  doomedComponents_.push_back(component);
}

namespace {
void DisableAndDestroy(GameObject* o) {
  for (auto& c : o->components()) {
    Component* comp = c.get();
    Lifecycle::Unregister(comp);
  }
  for (GameObject* ch : o->children()) DisableAndDestroy(ch);
}
}  // namespace

void Scene::FlushDestroys() {
  // Every OnDisable/OnDestroy runs before any memory is freed, so callbacks can still read
  // the objects that die with them. Destroys requested by those callbacks join the batch.
  while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
    // The batch moves into locals so that requests made by callbacks land in the emptied members
    // and are handled by the next pass of the loop.
    auto objects = std::move(doomedObjects_);
    auto components = std::move(doomedComponents_);
    doomedObjects_.clear();
    doomedComponents_.clear();
    for (Component* c : components) Lifecycle::Unregister(c);
    for (auto& o : objects) DisableAndDestroy(o.get());
    for (Component* c : components) {
      auto& list = c->owner_->components_;
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
          list.erase(it);
          break;
        }
    }
    // QueueDestroy left this pointer set for the callbacks; the parent may be in the same batch
    // and be freed first.
    for (auto& o : objects) o->parent_ = nullptr;
    objects.clear();
  }
  // Closes the gaps left by Unregister and renumbers: [A, null, C] becomes [A, C] and C's index
  // drops from 2 to 1. With a stale index, Unregister would miss C and leave its pointer in the
  // list.
  if (compactNeeded_) {
    for (int step = 0; step < Component::kStepCount; ++step) {
      auto& list = steppers_[step];
      std::erase(list, nullptr);
      for (size_t i = 0; i < list.size(); ++i) list[i]->stepIndex_[step] = i;
    }
    compactNeeded_ = false;
  }
}

void Scene::Clear() {
  // Iterates over a copy, since QueueDestroy erases from rootList_.
  for (GameObject* root : std::vector<GameObject*>(rootList_)) QueueDestroy(root);
  FlushDestroys();
  pendingStart_.clear();
}

void Scene::RunFrame(double frameSeconds) {
  Time::BeginFrame(frameSeconds);
  DrainMainThreadQueue();
  if (systems.input) systems.input();
  RunPendingStarts();
  // Catches up with game time in whole steps and carries the rest: a first frame of 0.05 s runs
  // two steps, leaving about 0.01 s for the next. The small tolerance keeps rounding from delaying
  // a step that is exactly due.
  while (Time::fixedTime + Time::fixedDeltaTime <= Time::time + 1e-9) {
    Time::fixedTime += Time::fixedDeltaTime;
    RunStep(0, &Component::FixedUpdate);
    if (systems.physicsStep) systems.physicsStep();
  }
  // Components created during the fixed steps start here and so still get Update this frame.
  RunPendingStarts();
  if (systems.events) systems.events();
  RunStep(1, &Component::Update);
  if (sequenceHooks.resumeDue) sequenceHooks.resumeDue();
  RunPendingStarts();
  RunStep(2, &Component::LateUpdate);
  if (systems.layout) systems.layout();
  RunPendingStarts();
  // Layout runs again because the Starts just before may have changed what the first pass
  // arranged.
  if (systems.layout) systems.layout();
  if (systems.draw) systems.draw();
  FlushDestroys();
}

// --- Lifecycle ---

namespace {
void EndSequencesOf(const Component* c) {
  if (sequenceHooks.endOf) sequenceHooks.endOf(c);
}
}  // namespace

void Lifecycle::Refresh(GameObject* o) {
  // A root has no parent to ask, so it counts as shown once it is in a scene and is not a
  // template.
  bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : (o->scene_ && !o->isTemplate_);
  bool now = o->activeSelf_ && parentActive && !o->isTemplate_;
  // An unchanged flag ends the walk here, so a child that is inactive itself shields its subtree
  // from changes above.
  if (now == o->activeInHierarchy_) return;
  o->activeInHierarchy_ = now;
  if (now) o->MarkDirty();
  for (size_t i = 0; i < o->components_.size(); ++i) {
    if (o->activeInHierarchy_ != now) return;  // a callback flipped it back
    Component* c = o->components_[i].get();
    if (c->destroyed_) continue;
    if (now) {
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      // Checked afresh because Awake may have disabled the component or hidden the object. The
      // flag is set before OnEnable so that a disable from inside it still gets its matching
      // OnDisable.
      if (c->enabled_ && !c->enableCalled_ && o->activeInHierarchy_) {
        c->enableCalled_ = true;
        c->OnEnable();
      }
      if (c->enabled_ && !c->started_ && o->scene_) o->scene_->QueueStart(c);
    } else if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->OnDisable();
      EndSequencesOf(c);
    }
  }
  // Callbacks may move children, hence the copy and the parent check before each one.
  for (GameObject* child : std::vector<GameObject*>(o->childList_)) {
    if (o->activeInHierarchy_ != now) return;
    if (child->parent_ == o) Refresh(child);
  }
}

void Lifecycle::ComponentAdded(Component* c) {
  GameObject* o = c->owner_;
  // On a hidden object nothing runs yet; Refresh calls Awake when the object is first shown.
  if (!o->activeInHierarchy_) return;
  c->awoken_ = true;
  c->Awake();
  if (c->enabled_ && !c->enableCalled_ && o->activeInHierarchy_) {
    c->enableCalled_ = true;
    c->OnEnable();
  }
  if (c->enabled_ && o->scene_) o->scene_->QueueStart(c);
}

void Lifecycle::SetEnabled(Component* c, bool on) {
  if (c->enabled_ == on) return;
  c->enabled_ = on;
  GameObject* o = c->owner_;
  // On a hidden object only the flag changes, and Refresh acts on it when the object is shown.
  if (!o || !o->activeInHierarchy_ || c->destroyed_) return;
  if (on) {
    if (!c->enableCalled_) {
      c->enableCalled_ = true;
      c->OnEnable();
    }
    if (!c->started_ && o->scene_) o->scene_->QueueStart(c);
  } else if (c->enableCalled_) {
    // Disabling the component alone does not end its timed sequences.
    c->enableCalled_ = false;
    c->OnDisable();
  }
}

// Can run twice for one component, when both it and its object are queued for destruction; the
// cleared flags keep the callbacks from repeating. OnDestroy is skipped if Awake never ran.
void Lifecycle::Unregister(Component* c) {
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
  EndSequencesOf(c);
  if (c->awoken_) {
    c->awoken_ = false;
    c->OnDestroy();
  }
  Scene* s = c->owner_ ? c->owner_->scene_ : nullptr;
  if (!s) return;
  for (int step = 0; step < Component::kStepCount; ++step) {
    auto& list = s->steppers_[step];
    size_t i = c->stepIndex_[step];
    // The comparison rejects steps the component is not listed for and entries already cleared.
    if (i < list.size() && list[i] == c) {
      // Nulled rather than erased, so a RunStep in progress and the stored indices of other
      // components stay valid until FlushDestroys compacts.
      list[i] = nullptr;
      s->compactNeeded_ = true;
    }
  }
}

}  // namespace mv
