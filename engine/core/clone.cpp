// clone.cpp: copying object trees
#include "engine/core/clone.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace mv {

// Copies an object tree in two passes. CopyTree first builds the new objects and freshly created
// components, recording each source and its copy in a CloneMap. Instantiate then copies the
// reflected fields with the finished map, because a field may refer to something later in the
// tree. The filled copy goes into a scene last, through Place under a parent or AddRoot without
// one, so lifecycle code meets components whose fields are already set.
struct CloneOps {
  struct Pair {
    const Component* src;
    Component* dst;
  };

  static std::unique_ptr<GameObject> CopyTree(const GameObject* s, CloneMap& map, std::vector<Pair>& pairs) {
    auto d = std::make_unique<GameObject>(s->name);
    d->activeSelf_ = s->activeSelf_;
    d->anchorMin_ = s->anchorMin_;
    d->anchorMax_ = s->anchorMax_;
    d->pivot_ = s->pivot_;
    d->anchoredPosition_ = s->anchoredPosition_;
    d->sizeDelta_ = s->sizeDelta_;
    d->posZ_ = s->posZ_;
    d->localScale_ = s->localScale_;
    d->localEuler_ = s->localEuler_;
    map.map[s] = d.get();
    for (const auto& c : s->components_) {
      // A destroyed component gets no copy and no map entry, so the field pass has no pair for it.
      if (c->destroyed_) continue;
      const TypeInfo& type = c->Type();
      if (!type.create) {
        LogError("clone of '" + s->Path() + "': component type " + type.name + " cannot be created");
        continue;
      }
      std::unique_ptr<Component> copy = type.create();
      copy->owner_ = d.get();
      copy->enabled_ = c->enabled_;
      map.map[c.get()] = copy.get();
      pairs.push_back({c.get(), copy.get()});
      d->components_.push_back(std::move(copy));
    }
    for (const GameObject* ch : s->childList_) {
      if (ch->destroyed_) continue;
      d->AttachChild(CopyTree(ch, map, pairs));
    }
    return d;
  }

  static void Place(std::unique_ptr<GameObject> root, GameObject* parent, Scene& scene) {
    GameObject* raw = root.get();
    std::vector<GameObject*> stack{raw};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      o->scene_ = &scene;
      for (auto& c : o->components_) scene.Register(c.get());
      for (GameObject* ch : o->childList_) stack.push_back(ch);
    }
    // The tree must hang under its parent before Refresh, so that the parent's active state can
    // count.
    parent->AttachChild(std::move(root));
    raw->MarkDirty();
    Lifecycle::Refresh(raw);
  }
};

GameObject* Instantiate(const GameObject* source, GameObject* parent) {
  if (!source) {
    LogError("Instantiate: no source object");
    return nullptr;
  }
  CloneMap map;
  std::vector<CloneOps::Pair> pairs;
  std::unique_ptr<GameObject> root = CloneOps::CopyTree(source, map, pairs);
  for (const auto& p : pairs)
    for (const auto& f : p.src->Type().fields) f.copy(*p.src, *p.dst, map);
  root->name += "(Clone)";
  GameObject* raw = root.get();
  // A parent that has no scene yet falls back to the current scene, just as a null parent does.
  Scene& scene = parent && parent->scene() ? *parent->scene() : Scene::Current();
  if (!parent) {
    scene.AddRoot(std::move(root));
    return raw;
  }
  CloneOps::Place(std::move(root), parent, scene);
  return raw;
}

}  // namespace mv
