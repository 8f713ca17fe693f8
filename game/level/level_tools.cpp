// level_tools.cpp: dragging a picture under the pointer and fading labels and images
#include "game/level/level_tools.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"

MV_COMPONENT(LevelTools, Component) {
  MV_FIELD(canvas);
  MV_FIELD(rectTransform);
  MV_FIELD(pos);
}

void LevelTools::MoveImage(mv::GameObject* image) {
  if (!image) return;
  // Found once; looked up again only if that canvas has gone (a reloaded scene).
  if (!canvas) {
    mv::GameObject* found = mv::Scene::Current().FindByName("Canvas");
    canvas = found ? found->GetComponent<mv::Canvas>() : nullptr;
    if (!canvas) {
      mv::LogWarning("MoveImage: no canvas named \"Canvas\"; the picture stays where it is");
      return;
    }
    rectTransform = nullptr;
  }
  if (!rectTransform) rectTransform = canvas->gameObject();
  mv::Vec2 pointer = mv::Input::pointerPosition;
  if (!mv::ScreenPointToLocal(rectTransform.get(), pointer, pos)) return;
  // The picture's place is kept in its parent's space, so the pointer is converted there: the
  // pivot lands under the finger whatever the parent's offset, anchors, pivot or scale.
  mv::GameObject* space = image->parent() ? image->parent() : rectTransform.get();
  mv::Vec2 local;
  if (!mv::ScreenPointToLocal(space, pointer, local)) return;
  // Set as an anchored position, less the anchors' offset from the parent's pivot, so a picture
  // anchored at the centre of the canvas gets the converted point exactly.
  mv::Vec2 anchorOffset = image->localPosition().xy() - image->anchoredPosition();
  image->SetAnchoredPosition(local - anchorOffset);
  mv::Vec3 p = image->localPosition();
  image->SetLocalPosition({p.x, p.y, 0});
  KeepInPlayArea(image);
}

namespace {
// The axis-aligned box around four points taken through `map`.
void BoxOf(const mv::Affine& map, const mv::Vec2 (&corners)[4], mv::Vec2& lo, mv::Vec2& hi) {
  lo = hi = map.Apply(corners[0]);
  for (const mv::Vec2& c : corners) {
    mv::Vec2 p = map.Apply(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
}

// How far a span [lo, hi] moves to lie within [areaLo, areaHi], or to be centred on it.
float ShiftInto(float lo, float hi, float areaLo, float areaHi) {
  if (hi - lo > areaHi - areaLo) return (areaLo + areaHi - lo - hi) / 2;
  if (lo < areaLo) return areaLo - lo;
  if (hi > areaHi) return areaHi - hi;
  return 0;
}
}  // namespace

void LevelTools::KeepInPlayArea(mv::GameObject* image) {
  if (!image || !image->parent()) return;
  const LevelUI* screen = image->GetComponentInParent<LevelUI>();
  const mv::GameObject* area = screen && screen->CenterLevel ? screen->CenterLevel.get() : rectTransform.get();
  mv::Affine toParent;
  if (!area || !image->parent()->LocalToWorld().Inverse(toParent)) return;
  // Measured in the picture's parent space, where its anchored position lives, so a picture
  // that needs no shift keeps its place to the last bit.
  mv::Vec2 areaCorners[4];
  area->GetWorldCorners(areaCorners);
  mv::Vec2 areaLo, areaHi;
  BoxOf(toParent, areaCorners, areaLo, areaHi);
  mv::Vec2 size = image->rectSize();
  mv::Vec2 rectLo = -(image->pivot() * size), rectHi = rectLo + size;
  const mv::Vec2 corners[4] = {rectLo, {rectLo.x, rectHi.y}, rectHi, {rectHi.x, rectLo.y}};
  mv::Vec2 lo, hi;
  BoxOf(image->LocalToParent(), corners, lo, hi);
  mv::Vec2 shift{ShiftInto(lo.x, hi.x, areaLo.x, areaHi.x), ShiftInto(lo.y, hi.y, areaLo.y, areaHi.y)};
  if (shift.x != 0 || shift.y != 0) image->SetAnchoredPosition(image->anchoredPosition() + shift);
}

void LevelTools::ClearColor(float currentColor, mv::GameObject* clearObj) {
  if (!clearObj) return;
  float a = currentColor / 255.0f;
  if (auto* label = clearObj->GetComponent<mv::Label>()) label->SetAlpha(a);
  if (auto* image = clearObj->GetComponent<mv::Image>()) image->SetAlpha(a);
}
