// ui_system.cpp: raycasts, pointer events, the draw list and the UI's frame hooks
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/layout.h"
#include "engine/core/time.h"

namespace mv {

// --- Input ---

bool Input::pointerWentDown = false;
bool Input::pointerHeld = false;
bool Input::pointerReleased = false;
Vec2 Input::pointerPosition{};
std::string Input::textInput;
int Input::backspaces = 0;
bool Input::enter = false;
bool Input::tab = false;
int Input::displayWidth = 720;
int Input::displayHeight = 1280;
bool Input::textInputWanted = false;
Vec2 Input::textInputMin, Input::textInputMax;
// Seconds left in which a new press is dropped; UISystem::FeedPointer counts it down and does the
// dropping.
float Input::pressLock = 0;

// Both edges compare the new state with the old pointerHeld, so they must be worked out before it
// is overwritten. With down fed as false, true, true, false, pointerWentDown is set on the second
// call only and pointerReleased on the fourth only.
void Input::FeedPointer(bool down, Vec2 position) {
  pointerWentDown = down && !pointerHeld;
  pointerReleased = !down && pointerHeld;
  pointerHeld = down;
  pointerPosition = position;
}

// --- Raycasts ---

namespace {

// Looks at the root's own components only. Null when there is no active, enabled canvas, and the
// callers then skip the whole tree.
Canvas* CanvasOfRoot(GameObject* root) {
  for (const auto& c : root->components())
    if (c->HasRole(Component::kCanvas) && c->isActiveAndEnabled()) return static_cast<Canvas*>(c.get());
  return nullptr;
}

// While `on` is false nothing is clipped and `r` means nothing.
struct Clip {
  bool on = false;
  PixelRect r;
};

// The result is an upright box around the corners, so a rotated mask clips to its bounding box.
// Boxes that don't meet give a size of 0, not a negative one: a parent spanning x 0..100 and
// corners spanning 150..200 give x0 = 150, x1 = 100 and a width of 0.
Clip Intersect(const Clip& parent, const Vec2 corners[4]) {
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, corners[i].x); x1 = std::max(x1, corners[i].x);
    y0 = std::min(y0, corners[i].y); y1 = std::max(y1, corners[i].y);
  }
  if (parent.on) {
    x0 = std::max(x0, parent.r.x); y0 = std::max(y0, parent.r.y);
    x1 = std::min(x1, parent.r.x + parent.r.w); y1 = std::min(y1, parent.r.y + parent.r.h);
  }
  return {true, {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}};
}

// The edges count as inside here, while Overlaps leaves out a rect that merely touches the clip.
bool InClip(const Clip& c, Vec2 p) {
  return !c.on || (p.x >= c.r.x && p.x <= c.r.x + c.r.w && p.y >= c.r.y && p.y <= c.r.y + c.r.h);
}

// The rect's local space → display pixels: world → pixels folded into the rect's own map, one
// product per rect, not eight conversions (the draw list does this for every rect on every frame).
Affine ScreenMap(const GameObject* o, const Canvas& canvas) {
  // k is display pixels per world unit. The map negates it for y because local y grows upwards and
  // display y downwards, and `half` puts the world's origin at the middle of the canvas.
  float k = canvas.PixelsPerUnit() * GameObject::unitsPerWorldUnit;
  Vec2 half = canvas.SizeUnits() * (canvas.PixelsPerUnit() * 0.5f);
  return Affine{k, 0, 0, -k, half.x, half.y} * o->LocalToWorld();
}

// The corners go round the box: lower left, upper left, upper right, lower right in local space,
// where y points up.
void BoxCorners(const Affine& m, Vec2 lo, Vec2 hi, Vec2 out[4]) {
  out[0] = m.Apply(lo);
  out[1] = m.Apply({lo.x, hi.y});
  out[2] = m.Apply(hi);
  out[3] = m.Apply({hi.x, lo.y});
}

// The corners are kept on the object and reused while both its world stamp and the canvas's fit
// stamp match. Whatever changes the rect's size, pivot or place must therefore change one of the
// stamps, or the old corners come back.
void ScreenCorners(const GameObject* o, const Canvas& canvas, Vec2 out[4]) {
  GameObject::DrawCache& cache = o->drawCache;
  unsigned stamp = o->worldStamp();
  if (cache.stamp == stamp && cache.canvasStamp == canvas.FitStamp()) {
    for (int i = 0; i < 4; ++i) out[i] = cache.corners[i];
    return;
  }
  Vec2 size = o->rectSize();
  // The local origin is the pivot. A size of (200, 100) with pivot (0.5, 1) gives lo = (-100,
  // -100) and an upper corner of (100, 0).
  Vec2 lo = -(o->pivot() * size);
  BoxCorners(ScreenMap(o, canvas), lo, lo + size, out);
  cache.stamp = stamp;
  cache.canvasStamp = canvas.FitStamp();
  for (int i = 0; i < 4; ++i) cache.corners[i] = out[i];
}

// False when the corners lie wholly outside the clip (a row scrolled out of its mask).
bool Overlaps(const Clip& c, const Vec2 corners[4]) {
  if (!c.on) return true;
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, corners[i].x); x1 = std::max(x1, corners[i].x);
    y0 = std::min(y0, corners[i].y); y1 = std::max(y1, corners[i].y);
  }
  // The comparisons are strict: with a clip spanning y 0..100, a row spanning 100..140 only
  // touches it and is left out.
  return x1 > c.r.x && x0 < c.r.x + c.r.w && y1 > c.r.y && y0 < c.r.y + c.r.h;
}

bool SubtreeOverlaps(const GameObject* o, const Canvas& canvas, const Clip& clip) {
  Vec2 lo, hi, corners[4];
  o->SubtreeBox(lo, hi);
  BoxCorners(ScreenMap(o, canvas), lo, hi, corners);
  return Overlaps(clip, corners);
}

bool HasMask(const GameObject* o) {
  for (const auto& c : o->components())
    if (c->HasRole(Component::kMask) && c->isActiveAndEnabled()) return true;
  return false;
}

// Takes the pixel back into the rect's own space, so a rotated rect is tested by its true shape
// and not by a bounding box. A map with no inverse, such as one scaled to zero, can't be hit.
bool Contains(const GameObject* o, const Canvas& canvas, Vec2 pixel) {
  Affine inv;
  if (!o->LocalToWorld().Inverse(inv)) return false;
  Vec2 local = inv.Apply(canvas.ScreenToWorld(pixel));
  Vec2 size = o->rectSize();
  Vec2 lo = -(o->pivot() * size);
  return local.x >= lo.x && local.x <= lo.x + size.x && local.y >= lo.y && local.y <= lo.y + size.y;
}

// Visits a parent before its children and siblings in order, and each hit overwrites `best`, so
// the last one found is the one drawn on top. There is no early exit for that reason. `clip` is
// passed by value, so a mask narrows it for its own subtree and not for its siblings.
void RaycastIn(GameObject* o, const Canvas& canvas, Vec2 pixel, Clip clip, GameObject*& best) {
  if (!o->activeSelf() || o->IsDestroyed()) return;
  if (HasMask(o)) {
    Vec2 corners[4];
    ScreenCorners(o, canvas, corners);
    clip = Intersect(clip, corners);
  }
  if (InClip(clip, pixel)) {
    for (const auto& c : o->components()) {
      if (!c->HasRole(Component::kGraphic) || !c->enabled()) continue;
      auto* g = static_cast<Graphic*>(c.get());
      if (g->raycastTarget && Contains(o, canvas, pixel)) {
        best = o;
        break;
      }
    }
  }
  for (GameObject* child : o->children()) RaycastIn(child, canvas, pixel, clip, best);
}

}  // namespace

GameObject* RaycastTopmost(Scene& scene, Vec2 pixel) {
  GameObject* best = nullptr;
  // Later roots overwrite the hits of earlier ones, matching the order in which BuildDrawList
  // draws them.
  for (GameObject* root : scene.roots()) {
    if (!root->activeInHierarchy()) continue;
    Canvas* canvas = CanvasOfRoot(root);
    if (canvas) RaycastIn(root, *canvas, pixel, {}, best);
  }
  return best;
}

PointerHandler* FindHandler(GameObject* hit, PointerKind kind, GameObject** owner) {
  for (GameObject* o = hit; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (!c->HasRole(Component::kPointerHandler) || !c->isActiveAndEnabled()) continue;
      // PointerHandler is a base beside Component, not derived from it, so getting from one to the
      // other takes a dynamic_cast.
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (h && h->HandlesPointer(kind)) {
        if (owner) *owner = o;
        return h;
      }
    }
  }
  if (owner) *owner = nullptr;
  return nullptr;
}

// --- Event system ---

namespace {
// Sends an event to the handler of `kind` on `owner` itself (the one found at press time).
void SendTo(GameObject* owner, PointerKind kind, PointerEvent e) {
  if (!owner || !owner->activeInHierarchy()) return;
  GameObject* found = nullptr;
  PointerHandler* h = FindHandler(owner, kind, &found);
  // FindHandler climbs to the ancestors when the owner no longer has a handler enabled; without
  // this check an ancestor would get an event meant for the owner.
  if (!h || found != owner) return;
  e.target = owner;
  h->OnPointer(kind, e);
}

GameObject* OwnerOf(GameObject* hit, PointerKind kind) {
  GameObject* owner = nullptr;
  FindHandler(hit, kind, &owner);
  return owner;
}

// Runs from the object up to its root; null gives an empty chain.
std::vector<GameObject*> Chain(GameObject* o) {
  std::vector<GameObject*> chain;
  for (; o; o = o->parent()) chain.push_back(o);
  return chain;
}
}  // namespace

// Drops the press, drag and hover state without sending Up, EndDrag or Exit.
void EventSystem::Reset() { *this = EventSystem(); }

// Only the parts of the two parent chains that differ get events, innermost first. Moving from C
// in A/B/C to D in A/D sends Exit to C and B and Enter to D, while A, shared by both, hears
// nothing.
void EventSystem::UpdateHover(Scene&, GameObject* hit) {
  GameObject* old = hover_.get();
  if (old == hit) return;
  std::vector<GameObject*> oldChain = Chain(old), newChain = Chain(hit);
  PointerEvent e;
  e.position = Input::pointerPosition;
  for (GameObject* o : oldChain) {
    if (std::find(newChain.begin(), newChain.end(), o) != newChain.end()) break;
    SendTo(o, PointerKind::Exit, e);
  }
  for (GameObject* o : newChain) {
    if (std::find(oldChain.begin(), oldChain.end(), o) != oldChain.end()) break;
    SendTo(o, PointerKind::Enter, e);
  }
  hover_ = hit;
}

// Handles one case per call: a press, a held pointer, a release or a bare move. It counts on
// UISystem feeding at most one edge a frame.
void EventSystem::Process(Scene& scene) {
  Vec2 pos = Input::pointerPosition;
  PointerEvent e;
  e.position = pos;
  e.pressPosition = pressPos_;
  e.pressTarget = pressHit_.get();

  if (Input::pointerWentDown) {
    GameObject* hit = RaycastTopmost(scene, pos);
    UpdateHover(scene, hit);
    pressHit_ = hit;
    pressPos_ = lastPos_ = pos;
    pressed_ = true;
    dragging_ = false;
    // The owners are settled at the press and may be different objects: for a button inside a
    // ScrollView the click can belong to the button and the drag to the view. Later events go to
    // these owners wherever the pointer has moved.
    downOwner_ = OwnerOf(hit, PointerKind::Down);
    clickOwner_ = OwnerOf(hit, PointerKind::Click);
    dragOwner_ = OwnerOf(hit, PointerKind::Drag);
    // Falls back to a handler that takes the start of a drag but not its moves.
    if (!dragOwner_) dragOwner_ = OwnerOf(hit, PointerKind::BeginDrag);
    e.pressPosition = pos;
    e.pressTarget = hit;
    SendTo(downOwner_.get(), PointerKind::Down, e);
    return;
  }

  if (pressed_ && Input::pointerHeld) {
    // Measured from the press, not from the last frame, so slow moves add up. Pressed at x = 100,
    // a pointer at 106 is 6 pixels away and no drag; at 112 it is 12 away and the drag begins.
    if (!dragging_ && Distance(pos, pressPos_) >= kDragThreshold) {
      dragging_ = true;
      // A drag taken by another object cancels the click. When one object owns both, or nothing
      // takes the drag, the click can still follow.
      if (dragOwner_ && dragOwner_.get() != clickOwner_.get()) clickOwner_ = nullptr;
      SendTo(dragOwner_.get(), PointerKind::BeginDrag, e);
    }
    if (dragging_ && !(pos == lastPos_)) {
      // lastPos_ also advances below the threshold, so the first delta is just the latest step. In
      // a drag that goes 100, 106, 112 it is 6, not 12; pressPosition gives the full distance.
      e.delta = pos - lastPos_;
      SendTo(dragOwner_.get(), PointerKind::Drag, e);
    }
    lastPos_ = pos;
    return;
  }

  if (pressed_ && Input::pointerReleased) {
    pressed_ = false;
    e.delta = pos - lastPos_;
    SendTo(downOwner_.get(), PointerKind::Up, e);
    // Cast after Up is sent, so the click and the hover see what the Up handler changed.
    GameObject* hit = RaycastTopmost(scene, pos);
    // A click needs the release to resolve to the same click owner as the press, so sliding off a
    // button before letting go gives none.
    if (clickOwner_ && OwnerOf(hit, PointerKind::Click) == clickOwner_.get())
      SendTo(clickOwner_.get(), PointerKind::Click, e);
    if (dragging_) SendTo(dragOwner_.get(), PointerKind::EndDrag, e);
    dragging_ = false;
    UpdateHover(scene, hit);
    return;
  }

  // With nothing pressed, the raycast is spent only on frames where the pointer moved.
  if (!Input::pointerHeld && !(pos == lastPos_)) {
    lastPos_ = pos;
    UpdateHover(scene, RaycastTopmost(scene, pos));
  }
}

void EventSystem::Wheel(Scene& scene, Vec2 steps) {
  PointerEvent e;
  e.position = Input::pointerPosition;
  e.scroll = steps;
  SendTo(OwnerOf(RaycastTopmost(scene, e.position), PointerKind::Scroll), PointerKind::Scroll, e);
}

bool ReachableByTap(Scene& scene, GameObject* o) {
  return OwnerOf(RaycastTopmost(scene, RectScreenCenter(o)), PointerKind::Click) == o;
}

bool PressBackKey(Scene& scene) {
  Button* best = nullptr;
  for (GameObject* root : scene.roots()) {
    if (!root->activeInHierarchy() || !CanvasOfRoot(root)) continue;
    // Children come after their parents and later siblings after earlier ones: the last one
    // found draws on top.
    for (Button* b : root->GetComponentsInChildren<Button>()) {
      if (!b->backKey || !b->interactable || !b->isActiveAndEnabled()) continue;
      // Covered by a dialogue or scrolled out of its mask: a tap could not reach it either.
      if (ReachableByTap(scene, b->gameObject())) best = b;
    }
  }
  // The click waits until the search is over, since its handler may change the scene being walked.
  if (best) best->Click();
  return best != nullptr;
}

// --- Draw list ---

namespace {
// Adds a parent's commands before its children's, so children draw over it. The clip is a copy,
// narrowed for this subtree alone.
void BuildIn(GameObject* o, const Canvas& canvas, Clip clip, DrawList& list) {
  if (!o->activeSelf() || o->IsDestroyed()) return;
  // One look at the components: what clips, what tints, whether anything draws.
  bool masks = false, draws = false;
  Color tint{};
  for (const auto& c : o->components()) {
    if (!c->enabled()) continue;
    if (c->HasRole(Component::kMask)) masks = true;
    if (c->HasRole(Component::kGraphic)) draws = true;
    // The cast relies on kTint being set by Button or classes derived from it and nothing else.
    if (c->HasRole(Component::kTint)) tint = static_cast<Button*>(c.get())->Tint();
  }
  // A plain container outside any mask needs no corners, so it goes straight to its children.
  if (masks || draws || clip.on) {
    DrawPlace place;
    ScreenCorners(o, canvas, place.corners);
    // Narrowed before the object's own graphics are built, so a mask clips its own picture as
    // well.
    if (masks) clip = Intersect(clip, place.corners);
    bool shown = Overlaps(clip, place.corners);
    // Wholly clipped away: no command. Children may reach outside the rect, so they are
    // skipped only when the box around the whole subtree is clipped away too.
    if (!shown && !SubtreeOverlaps(o, canvas, clip)) return;
    if (draws && shown) {
      Vec2 size = o->rectSize();
      // Width and height come from the rect's own size; its scale and rotation show only in the
      // corners.
      place.pixelsPerUnit = canvas.PixelsPerUnit();
      place.width = size.x * place.pixelsPerUnit;
      place.height = size.y * place.pixelsPerUnit;
      place.clipped = clip.on;
      place.clip = clip.r;
      place.tint = tint;
      for (const auto& c : o->components())
        if (c->HasRole(Component::kGraphic) && c->enabled()) static_cast<Graphic*>(c.get())->BuildDraw(list, place);
    }
  }
  // Under a clip only the children that may reach into it are visited: the clip's box in this
  // rect's space, a unit wider for rounding, picks them from the rect's sorted children.
  Affine inverse;
  // Every child is visited when there is no clip, when there are too few children to be worth a
  // search, or when the map can't be inverted.
  if (!clip.on || o->childCount() < GameObject::kSortedChildren || !ScreenMap(o, canvas).Inverse(inverse)) {
    for (GameObject* child : o->children()) BuildIn(child, canvas, clip, list);
    return;
  }
  Vec2 c[4];
  BoxCorners(inverse, {clip.r.x, clip.r.y}, {clip.r.x + clip.r.w, clip.r.y + clip.r.h}, c);
  // The lowest and highest must be found anew: the y flip in ScreenMap swaps top and bottom, and a
  // rotation can put any corner at either end.
  Vec2 lo = c[0], hi = c[0];
  for (int i = 1; i < 4; ++i) {
    lo = {std::min(lo.x, c[i].x), std::min(lo.y, c[i].y)};
    hi = {std::max(hi.x, c[i].x), std::max(hi.y, c[i].y)};
  }
  std::vector<GameObject*> near;
  o->ChildrenMeeting(lo - Vec2{1, 1}, hi + Vec2{1, 1}, near);
  // Children are drawn in the order `near` lists them, so overlapping siblings stack correctly
  // only if ChildrenMeeting keeps their order.
  for (GameObject* child : near) BuildIn(child, canvas, clip, list);
}
}  // namespace

void BuildDrawList(Scene& scene, DrawList& list) {
  list.Begin();
  list.displayWidth = Input::displayWidth;
  list.displayHeight = Input::displayHeight;
  bool first = true;
  for (GameObject* root : scene.roots()) {
    if (!root->activeInHierarchy()) continue;
    Canvas* canvas = CanvasOfRoot(root);
    if (!canvas) continue;
    // The first active canvas sets the clear colour; those after it draw over the same frame.
    if (first) list.clearColor = canvas->clearColor;
    first = false;
    BuildIn(root, *canvas, {}, list);
  }
  list.Finish();
}

// --- Graphic ---

DrawCommand& Graphic::AddCommand(DrawList& list, const DrawPlace& place, DrawKind kind) const {
  DrawCommand& cmd = list.Add();
  cmd.kind = kind;
  for (int i = 0; i < 4; ++i) cmd.corners[i] = place.corners[i];
  cmd.width = place.width;
  cmd.height = place.height;
  cmd.clipped = place.clipped;
  cmd.clip = place.clip;
  const Color& t = place.tint;
  // The tint multiplies each channel, alpha included: an alpha of 0.5 under a tint alpha of 0.5
  // gives 0.25.
  cmd.color = {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
  return cmd;
}

// --- UISystem ---

UISystem::UISystem(Scene& scene, Platform& platform) : scene_(scene), platform_(platform) {
  // The hooks capture `this`, so the object must stay where it is until the destructor clears
  // them.
  scene_.systems.input = [this] { ReadInput(); };
  scene_.systems.events = [this] {
    events_.Process(scene_);
    // The exchange empties the gathered turn as it is sent, so one turn doesn't scroll again on
    // the next frame.
    if (wheel_ != 0) events_.Wheel(scene_, {0, std::exchange(wheel_, 0.0f)});
    if (std::exchange(back_, false)) PressBackKey(scene_);
  };
  scene_.systems.layout = [] { RunLayout(); };
  scene_.systems.draw = [this] {
    // With presenting off, list_ keeps what was last built until someone calls PresentNow.
    if (presentEveryFrame_) PresentNow();
  };
}

UISystem::~UISystem() {
  // Without this the scene would go on calling into a destroyed object.
  scene_.systems.input = nullptr;
  scene_.systems.events = nullptr;
  scene_.systems.layout = nullptr;
  scene_.systems.draw = nullptr;
}

void UISystem::ReadInput() {
  PlatformInput in;
  // Filled in beforehand so that a platform which leaves the size alone keeps the last one.
  in.displayWidth = Input::displayWidth;
  in.displayHeight = Input::displayHeight;
  platform_.PollInput(in);
  quit_ = quit_ || in.quit;
  Input::displayWidth = in.displayWidth;
  Input::displayHeight = in.displayHeight;
  FeedPointer(in);
  // The wheel and the back key are gathered here and cleared by the events hook, so they wait if
  // that hook hasn't run yet.
  wheel_ += in.wheelY;
  back_ = back_ || in.back;
  Time::appPaused = !in.focused;
  // Scripted text follows what was really typed and is then cleared, so it lasts one frame.
  Input::textInput = in.textInput + scriptedText_;
  scriptedText_.clear();
  Input::backspaces = in.backspaces + scriptedBackspaces_;
  scriptedBackspaces_ = 0;
  Input::enter = in.enter || std::exchange(scriptedEnter_, false);
  Input::tab = in.tab || std::exchange(scriptedTab_, false);
  // The platform is told only when the wish changes, not on every frame.
  if (Input::textInputWanted != textInputOn_) {
    textInputOn_ = Input::textInputWanted;
    if (textInputOn_) platform_.StartTextInput();
    else platform_.StopTextInput();
  }
  if (textInputOn_) {
    // Sent each frame while text input is on, as the field may move.
    platform_.SetTextInputArea(Input::textInputMin.x, Input::textInputMin.y,
                               Input::textInputMax.x - Input::textInputMin.x,
                               Input::textInputMax.y - Input::textInputMin.y);
  }
  // Fitted as soon as the size is known, so that raycasts and drawing after this map pixels by the
  // new size.
  for (GameObject* root : scene_.roots())
    if (Canvas* c = CanvasOfRoot(root)) c->Fit(Input::displayWidth, Input::displayHeight);
}

void UISystem::FeedPointer(const PlatformInput& in) {
  bool down = scriptedDown_;
  Vec2 pos = scriptedPos_;
  if (!scripted_) {
    // Edges are added behind those still waiting and one is taken per frame. If a press and its
    // release arrive in one poll, this frame sees the press and the next the release; the live
    // pointer counts again once the queue is empty. A scripted pointer bypasses the queue.
    edges_.insert(edges_.end(), in.pointerEdges.begin(), in.pointerEdges.end());
    if (edges_.empty()) {
      down = in.pointerDown;
      pos = {in.pointerX, in.pointerY};
    } else {
      down = edges_.front().down;
      pos = {edges_.front().x, edges_.front().y};
      edges_.pop_front();
    }
  }
  // Uses unscaled time, so the lock runs out at the same pace whatever the time scale.
  Input::pressLock = std::max(0.0f, Input::pressLock - Time::unscaledDeltaTime);
  // Only a press that begins during the lock is dropped; a pointer already held carries on. The
  // drop lasts until the release even if the lock ends first: a press made with 0.1 seconds left
  // and held for a second stays unseen throughout.
  if (down && !Input::pointerHeld && !swallowing_ && Input::pressLock > 0) swallowing_ = true;
  if (swallowing_) {
    // The locked press and its release never reach anything.
    if (!down) swallowing_ = false;
    // Feeding "up" keeps pointerHeld false, so the real release makes no pointerReleased edge
    // either.
    down = false;
  }
  Input::FeedPointer(down, pos);
}

void UISystem::PresentNow() {
  BuildDrawList(scene_, list_);
  platform_.Present(list_);
}

}  // namespace mv
