// object.cpp: scene objects, their hierarchy and rect transform math
#include "engine/core/object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace mv {

// Keeps the object hierarchy and works out rect transforms on demand. A parent owns its children
// through owned_, while childList_ holds their sibling order. Setters store a value and leave
// marks: dirty_ spreads down to descendants, whose size and world matrix depend on it, and
// boxStale_ spreads up to ancestors, whose subtree boxes enclose it. Reads such as rectSize,
// LocalToWorld and SubtreeBox then recompute what is marked. Changes of place or activity also go
// through Lifecycle::Refresh.
float GameObject::unitsPerWorldUnit = 10;

namespace {
// Brings an angle into [0, 360): -90 becomes 270. A tiny negative remainder plus 360 rounds to
// exactly 360 in floats, which the last test turns into 0.
float Wrap360(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r = 0;
  return r;
}
Vec3 Wrap360(Vec3 e) { return {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)}; }
}  // namespace

// --- Component ---

void Component::SetEnabled(bool on) { Lifecycle::SetEnabled(this, on); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy() && !owner_->IsDestroyed();
}

// --- GameObject: hierarchy ---

// The children's subtree boxes in the parent's space, sorted by their lower edge; with the
// tallest one's height, the ones that may reach a given height are a short run of the list.
struct GameObject::ChildBoxes {
  // lo and hi are the child's subtree box in the parent's space; index is its place in childList_.
  struct Entry {
    Vec2 lo, hi;
    int index;
  };
  std::vector<Entry> byBottom;
  float tallest = 0;
};

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
  // Children go first, then our components.
  childList_.clear();
  // childList_ holds plain pointers to these children, so it is emptied before they are freed.
  owned_.clear();
  components_.clear();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (parent_) ++parent_->childrenVersion_;
  Lifecycle::Refresh(this);
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return childList_[index];
}

int GameObject::GetSiblingIndex() const {
  // An object with neither parent nor scene searches its own children, does not find itself and so
  // answers 0.
  const auto& list = parent_ ? parent_->childList_ : (scene_ ? scene_->rootList_ : childList_);
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// Needs a parent or a scene, whose list it reorders. An object missing from that list is left
// alone.
void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->childList_ : scene_->rootList_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // The index counts places after this object has been taken out: moving A to 1 in [A, B, C] gives
  // [B, A, C].
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  if (parent_) {
    ++parent_->childrenVersion_;
    parent_->BoxChanged();  // its children's sorted boxes name them by place in the list
  }
}

// The huge index is clamped to the end of the list.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes ownership and inserts the child at `index`, or at the end when that is negative or too
// large. It neither marks the child dirty nor refreshes its lifecycle; a caller moving a live
// object does both afterwards, as SetParent does.
void GameObject::AttachChild(std::unique_ptr<GameObject> child, int index) {
  GameObject* raw = child.get();
  raw->parent_ = this;
  owned_.push_back(std::move(child));
  if (index < 0 || index > childCount()) index = childCount();
  childList_.insert(childList_.begin() + index, raw);
  ++childrenVersion_;
  BoxChanged();
}

// Hands ownership back to the caller, who must keep the result or the child is destroyed. The
// child's scene_ is left as it was. Null means it was not owned here.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  std::erase(childList_, child);
  ++childrenVersion_;
  BoxChanged();
  for (auto it = owned_.begin(); it != owned_.end(); ++it) {
    if (it->get() == child) {
      std::unique_ptr<GameObject> out = std::move(*it);
      owned_.erase(it);
      out->parent_ = nullptr;
      return out;
    }
  }
  return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
  if (newParent == parent_ || newParent == this) return;
  // Walks up from the new parent; meeting this object would mean a cycle, with the tree owning
  // itself.
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      LogError("SetParent: '" + Path() + "' cannot become a child of its own descendant");
      return;
    }
  // Must be read while the old parent is still attached, since it depends on the whole chain
  // above.
  Vec3 worldPos = position();
  Scene* scene = newParent ? newParent->scene_ : scene_;
  std::unique_ptr<GameObject> self;
  if (parent_) {
    self = parent_->DetachChild(this);
  } else if (scene_) {
    auto& owned = scene_->owned_;
    for (auto it = owned.begin(); it != owned.end(); ++it)
      if (it->get() == this) {
        self = std::move(*it);
        owned.erase(it);
        break;
      }
    std::erase(scene_->rootList_, this);
  }
  // No owner gave the object up, so there is nothing to move.
  if (!self) {
    LogError("SetParent: '" + name + "' is not owned by a scene or a parent");
    return;
  }
  // Objects moved between a scene and nowhere take the scene of their new place.
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->scene_ != scene && scene) {
      o->scene_ = scene;
      for (auto& c : o->components_) scene->Register(c.get());
    }
    for (GameObject* ch : o->childList_) stack.push_back(ch);
  }
  if (newParent) {
    newParent->AttachChild(std::move(self));
  } else if (scene) {
    scene->AddRoot(std::move(self));
    return;  // AddRoot refreshes
  }
  // The cached matrix belongs to the old parent. Position is restored before Refresh, so anything
  // Refresh runs sees the final place.
  MarkDirty();
  if (keepWorld) SetPosition(worldPos);
  Lifecycle::Refresh(this);
}

// Follows names separated by '/', taking the first matching child at each level: "Panel/Title"
// finds Panel, then Title inside it. It does not go back to try a second child named Panel. An
// empty path answers this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* ch : cur->childList_)
      if (ch->name == part) {
        next = ch;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
  std::string p = name;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
  return p;
}

// Goes through components in the order they were added and skips destroyed ones.
Component* GameObject::FindComponent(bool (*isA)(const Component&)) const {
  for (const auto& c : components_)
    if (!c->destroyed_ && isA(*c)) return c.get();
  return nullptr;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner is set before Register and ComponentAdded, which receive only the component.
  // Components of templates are not registered.
  c->owner_ = this;
  components_.push_back(std::move(component));
  if (scene_ && !isTemplate_) scene_->Register(c);
  Lifecycle::ComponentAdded(c);
  return c;
}

void GameObject::Destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  if (object->isTemplate_ || !object->scene_) {
    LogWarning("Destroy: '" + object->name + "' is not in the scene");
    return;
  }
  // Nothing is freed here; the scene's queue takes over.
  object->scene_->QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
  if (!component || component->destroyed_ || !component->owner_ || !component->owner_->scene_) return;
  component->owner_->scene_->QueueDestroy(component);
}

// --- GameObject: rect transform ---

void GameObject::MarkDirty() {
  ++rectVersion_;
  // Descendants of a dirty object are dirty already, because cleaning a child cleans its parents
  // first, so the walk can stop. The version above still counts every call.
  if (dirty_) return;
  dirty_ = true;
  for (GameObject* ch : childList_)
    if (!ch->dirty_) ch->MarkDirty();
}

// A new size affects the boxes from here up, the rects from here down and the parent's view of its
// children.
void GameObject::SizeChanged() {
  BoxChanged();
  MarkDirty();
  if (parent_) ++parent_->childrenVersion_;
}

// The rect keeps its size in its own space: only the boxes above it change.
void GameObject::Moved() {
  if (parent_) parent_->BoxChanged();
  MarkDirty();
}

void GameObject::BoxChanged() const {
  // Stops at the first stale box, since everything above it is stale too: SubtreeBox clears a
  // parent's mark only after bringing its children up to date.
  for (const GameObject* o = this; o && !o->boxStale_; o = o->parent_) o->boxStale_ = true;
}

// Gives the box around this rect and all its descendants, in this object's own space, rebuilding
// it only when stale.
void GameObject::SubtreeBox(Vec2& lo, Vec2& hi) const {
  RecomputeIfDirty();  // a size found changed here makes the box stale
  if (boxStale_) {
    // The pivot is the origin: a 100 by 40 rect with pivot (0.5, 0) spans (-50, 0) to (50, 40).
    Vec2 blo = -(pivot_ * size_), bhi = blo + size_;
    bool sorted = childCount() >= kSortedChildren;
    if (sorted && !childBoxes_) childBoxes_ = std::make_unique<ChildBoxes>();
    if (!sorted) childBoxes_.reset();
    if (sorted) childBoxes_->byBottom.clear();
    for (size_t i = 0; i < childList_.size(); ++i) {
      const GameObject* ch = childList_[i];
      Vec2 clo, chi;
      ch->SubtreeBox(clo, chi);
      Affine m = ch->LocalToParent();
      // A turned box is no longer upright in the parent's space, so all four corners are
      // transformed and their extremes taken.
      Vec2 plo = m.Apply(clo), phi = plo;
      for (Vec2 p : {Vec2{clo.x, chi.y}, chi, Vec2{chi.x, clo.y}}) {
        Vec2 q = m.Apply(p);
        plo = {std::min(plo.x, q.x), std::min(plo.y, q.y)};
        phi = {std::max(phi.x, q.x), std::max(phi.y, q.y)};
      }
      blo = {std::min(blo.x, plo.x), std::min(blo.y, plo.y)};
      bhi = {std::max(bhi.x, phi.x), std::max(bhi.y, phi.y)};
      if (sorted) childBoxes_->byBottom.push_back({plo, phi, static_cast<int>(i)});
    }
    if (sorted) {
      auto& list = childBoxes_->byBottom;
      std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.lo.y < b.lo.y; });
      childBoxes_->tallest = 0;
      for (const auto& e : list) childBoxes_->tallest = std::max(childBoxes_->tallest, e.hi.y - e.lo.y);
    }
    boxLo_ = blo;
    boxHi_ = bhi;
    boxStale_ = false;
  }
  lo = boxLo_;
  hi = boxHi_;
}

void GameObject::ChildrenMeeting(Vec2 lo, Vec2 hi, std::vector<GameObject*>& out) const {
  Vec2 blo, bhi;
  // Both results are unused; the call is made for the refreshed childBoxes_.
  SubtreeBox(blo, bhi);  // brings the sorted list up to date
  out.clear();
  // With few children there is no sorted list, and all of them are returned untested.
  if (!childBoxes_) {
    out = childList_;
    return;
  }
  const auto& list = childBoxes_->byBottom;
  // A child reaching lo.y cannot start lower than lo.y minus the tallest height. With tallest 50
  // and a range of 100 to 200, the scan covers lower edges from 50 to 200.
  auto it = std::lower_bound(list.begin(), list.end(), lo.y - childBoxes_->tallest,
                             [](const ChildBoxes::Entry& e, float y) { return e.lo.y < y; });
  std::vector<int> near;
  for (; it != list.end() && it->lo.y <= hi.y; ++it)
    if (it->hi.y >= lo.y && it->hi.x >= lo.x && it->lo.x <= hi.x) near.push_back(it->index);
  // Puts the hits back into sibling order, which sorting by lower edge had lost.
  std::sort(near.begin(), near.end());
  for (int i : near) out.push_back(childList_[i]);
}

void GameObject::SetAnchors(Vec2 min, Vec2 max) {
  if (anchorMin_ == min && anchorMax_ == max) return;
  anchorMin_ = min;
  anchorMax_ = max;
  SizeChanged();
}
void GameObject::SetPivot(Vec2 p) {
  if (pivot_ == p) return;
  pivot_ = p;
  SizeChanged();
}
void GameObject::SetAnchoredPosition(Vec2 p) {
  if (anchoredPosition_ == p) return;
  anchoredPosition_ = p;
  Moved();
}
void GameObject::SetSizeDelta(Vec2 s) {
  if (sizeDelta_ == s) return;
  sizeDelta_ = s;
  SizeChanged();
}
void GameObject::SetLocalScale(Vec3 s) {
  if (localScale_ == s) return;
  localScale_ = s;
  Moved();
}
void GameObject::SetLocalEulerAngles(Vec3 e) {
  // Wrapped before comparing, so setting 360 on an object at 0 changes nothing.
  e = Wrap360(e);
  if (localEuler_ == e) return;
  localEuler_ = e;
  Moved();
}

// Solves the size formula of RecomputeIfDirty for sizeDelta_. Under a parent 200 wide, a width of
// 150 needs -50 with anchors 0 and 1, or 150 when the anchors coincide.
void GameObject::SetSize(Vec2 size) {
  Vec2 parentSize = parent_ ? parent_->rectSize() : Vec2{};
  SetSizeDelta(size - parentSize * (anchorMax_ - anchorMin_));
}

void GameObject::RecomputeIfDirty() const {
  if (!dirty_) return;
  Vec2 parentSize{};
  Affine parentWorld{};
  if (parent_) {
    // After this call the parent's size_ is current and can be read directly.
    parentWorld = parent_->LocalToWorld();  // cleans the parent first
    parentSize = parent_->size_;
  }
  Vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  // A stretched child changes size when its parent does, without any setter of its own being
  // called, so its box is marked here.
  if (!(size == size_)) BoxChanged();
  size_ = size;
  world_ = parentWorld * LocalToParent();
  dirty_ = false;
  static unsigned stamps = 0;
  // The counter is shared by all objects, so a changed stamp shows that the matrix was recomputed.
  worldStamp_ = ++stamps;
}

Vec2 GameObject::rectSize() const {
  RecomputeIfDirty();
  return size_;
}

Vec3 GameObject::localPosition() const {
  Vec2 parentSize = parent_ ? parent_->rectSize() : Vec2{};
  Vec2 parentPivot = parent_ ? parent_->pivot_ : Vec2{0.5f, 0.5f};
  // The anchor point lies between the anchors at the pivot's fraction. In a 200 by 100 parent with
  // a centred pivot, anchors at (0, 0) and an anchored position of (10, 20) give (-90, -30).
  Vec2 anchorPoint = Lerp(anchorMin_, anchorMax_, pivot_);
  return {anchoredPosition_ + parentSize * (anchorPoint - parentPivot), posZ_};
}

void GameObject::SetLocalPosition(Vec3 p) {
  Vec3 cur = localPosition();
  // Depth takes no part in the 2D matrix, so it is stored without marking anything dirty.
  posZ_ = p.z;
  SetAnchoredPosition(anchoredPosition_ + (p.xy() - cur.xy()));
}

Affine GameObject::LocalToParent() const {
  Vec3 lp = localPosition();
  float rz = localEuler_.z * kDegToRad;
  // cos(90°) in floats is about 4e-8, not 0: a rect turned edge-on must stay degenerate.
  auto tilt = [](float degrees) {
    float c = std::cos(degrees * kDegToRad);
    return std::fabs(c) < 1e-6f ? 0.0f : c;
  };
  // Turning about y narrows the width and turning about x the height: 60 degrees halves it.
  float sx = localScale_.x * tilt(localEuler_.y);
  float sy = localScale_.y * tilt(localEuler_.x);
  float cs = std::cos(rz), sn = std::sin(rz);
  return {cs * sx, sn * sx, -sn * sy, cs * sy, lp.x, lp.y};
}

const Affine& GameObject::LocalToWorld() const {
  RecomputeIfDirty();
  return world_;
}

Vec3 GameObject::position() const {
  const Affine& w = LocalToWorld();
  // x and y include all parents, while z is this object's own value.
  return {w.tx, w.ty, posZ_};
}

void GameObject::SetPosition(Vec3 world) {
  if (!parent_) {
    SetLocalPosition(world);
    return;
  }
  Affine inv;
  // A parent flattened to zero width or height has no inverse, and the object then stays where it
  // is.
  if (!parent_->LocalToWorld().Inverse(inv)) return;
  Vec2 local = inv.Apply(world.xy());
  // The parent's local space has its origin at the parent's pivot, as localPosition does.
  SetLocalPosition({local, world.z});
}

// Adds the angles axis by axis up the chain, then wraps: 350 under a parent at 20 gives 10.
Vec3 GameObject::eulerAngles() const {
  Vec3 e = localEuler_;
  for (const GameObject* o = parent_; o; o = o->parent_) e += o->localEuler_;
  return Wrap360(e);
}

void GameObject::SetEulerAngles(Vec3 euler) {
  Vec3 parentEuler = parent_ ? parent_->eulerAngles() : Vec3{};
  SetLocalEulerAngles(euler - parentEuler);
}

// Moves along the object's own axes as turned by its total z angle: at 90 degrees, (1, 0) moves it
// by (0, 1) in the world. Scale does not stretch the distance.
void GameObject::Translate(Vec3 d) {
  float angle = eulerAngles().z * kDegToRad;
  float cs = std::cos(angle), sn = std::sin(angle);
  Vec2 move{cs * d.x - sn * d.y, sn * d.x + cs * d.y};
  Vec3 p = position();
  SetPosition({p.x + move.x, p.y + move.y, p.z + d.z});
}

void GameObject::Rotate(Vec3 euler) { SetLocalEulerAngles(localEuler_ + euler); }

void GameObject::GetWorldCorners(Vec2 out[4]) const {
  Vec2 s = rectSize();
  Vec2 lo = -(pivot_ * s);
  Vec2 hi = lo + s;
  const Affine& w = LocalToWorld();
  // Corners go round the rect from its low corner, first along y: (lo, lo), (lo, hi), (hi, hi),
  // (hi, lo).
  out[0] = w.Apply({lo.x, lo.y});
  out[1] = w.Apply({lo.x, hi.y});
  out[2] = w.Apply({hi.x, hi.y});
  out[3] = w.Apply({hi.x, lo.y});
}

}  // namespace mv
