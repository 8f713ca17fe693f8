// level_tools.cpp: dragging a picture under the pointer and fading labels and images
#include "game/level/level_tools.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"

MV_COMPONENT(LevelTools, Component) {
  r.Field("canvas", &LevelTools::canvas).Field("rectTransform", &LevelTools::rectTransform).Field("pos", &LevelTools::pos);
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
}

void LevelTools::ClearColor(float currentColor, mv::GameObject* clearObj) {
  if (!clearObj) return;
  float a = currentColor / 255.0f;
  if (auto* label = clearObj->GetComponent<mv::Label>()) label->SetAlpha(a);
  if (auto* image = clearObj->GetComponent<mv::Image>()) image->SetAlpha(a);
}
