// canvas.cpp: the canvas scaler and the conversions between display pixels and the world
#include "engine/ui/canvas.h"

#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "engine/ui/input.h"

namespace mv {

// Fits the canvas object to the display and converts points between display pixels and the world.
// Both conversions read the scale and size left by the last Fit; the free functions climb from a
// rect to its root to find the canvas they convert with.
MV_COMPONENT(Canvas, Component) {
  MV_FIELD(clearColor);
}

void Canvas::Awake() { Fit(Input::displayWidth, Input::displayHeight); }

void Canvas::Fit(int w, int h) {
  // The fitted size starts at 0 by 0, so a display of that size returns here and keeps the
  // defaults.
  if (w == fittedW_ && h == fittedH_) return;
  fittedW_ = w;
  fittedH_ = h;
  ++fitStamp_;
  // A 1080 by 2400 display gives 1.5 pixels per unit and a height of 1600 units.
  pixelsPerUnit_ = w > 0 ? w / kReferenceWidth : 1;
  sizeUnits_ = {kReferenceWidth, h > 0 ? h / pixelsPerUnit_ : kReferenceHeight};
  GameObject* o = gameObject();
  o->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  o->SetPivot({0.5f, 0.5f});
  o->SetSizeDelta(sizeUnits_);
  o->SetAnchoredPosition({0, 0});
  float s = 1 / GameObject::unitsPerWorldUnit;
  o->SetLocalScale({s, s, 1});
}

Vec2 Canvas::WorldToScreen(Vec2 world) const {
  Vec2 units = world * GameObject::unitsPerWorldUnit;
  // World y grows upward and pixel y downward, hence the flip: at 1080 by 2400 the world origin
  // lands on pixel (540, 1200).
  return {(units.x + sizeUnits_.x / 2) * pixelsPerUnit_, (sizeUnits_.y / 2 - units.y) * pixelsPerUnit_};
}

Vec2 Canvas::ScreenToWorld(Vec2 p) const {
  Vec2 units{p.x / pixelsPerUnit_ - sizeUnits_.x / 2, sizeUnits_.y / 2 - p.y / pixelsPerUnit_};
  return units / GameObject::unitsPerWorldUnit;
}

Canvas* Canvas::Main() {
  for (GameObject* root : Scene::Current().roots())
    for (const auto& c : root->components())
      if (c->HasRole(Component::kCanvas)) return static_cast<Canvas*>(c.get());
  return nullptr;
}

namespace {
const Canvas& CanvasOf(const GameObject* o) {
  // Never fitted, so a rect whose root has no canvas converts at one pixel per unit in 720 by
  // 1280.
  static Canvas fallback;
  const GameObject* root = o;
  while (root->parent()) root = root->parent();
  for (const auto& c : root->components())
    if (c->HasRole(Component::kCanvas)) return *static_cast<Canvas*>(c.get());
  return fallback;
}
}  // namespace

bool ScreenPointToLocal(const GameObject* rect, Vec2 screenPixel, Vec2& local) {
  Affine inv;
  if (!rect->LocalToWorld().Inverse(inv)) return false;
  local = inv.Apply(CanvasOf(rect).ScreenToWorld(screenPixel));
  return true;
}

void RectScreenCorners(const GameObject* rect, Vec2 out[4]) {
  rect->GetWorldCorners(out);
  const Canvas& canvas = CanvasOf(rect);
  for (int i = 0; i < 4; ++i) out[i] = canvas.WorldToScreen(out[i]);
}

Vec2 RectScreenCenter(const GameObject* rect) {
  Vec2 c[4];
  RectScreenCorners(rect, c);
  return (c[0] + c[2]) * 0.5f;
}

}  // namespace mv
