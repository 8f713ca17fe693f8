// content_size_fitter.cpp: fitting a rect to its layout group or its label
#include "engine/ui/content_size_fitter.h"

#include "engine/core/registration.h"
#include "engine/render/text_metrics.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"

namespace mv {

MV_COMPONENT(ContentSizeFitter, Component) {
  MV_FIELD(horizontalFit);
  MV_FIELD(verticalFit);
}

void ContentSizeFitter::DoLayout() {
  bool fitX = horizontalFit != Unconstrained, fitY = verticalFit != Unconstrained;
  if (!fitX && !fitY) return;
  GameObject* o = gameObject();
  Vec2 size = o->rectSize();
  auto* group = o->GetComponent<LayoutGroup>();
  auto* label = group ? nullptr : o->GetComponent<Label>();
  if (!group && !label) return;

  // Nothing the content depends on moved: keep the size (text measuring is not free).
  bool same = !dirty_ && size == lastSize_;
  if (group) same = same && o->childrenVersion() == lastChildren_;
  else same = same && label->text == lastText_ && label->fontSize == lastFont_;
  if (same) return;

  Vec2 want = size;
  if (group) {
    want = group->ContentSize();
  } else {
    float width = fitX || !label->wrap ? 0 : size.x;
    TextLayout t = Metrics().Layout(label->text, label->fontSize, label->bold, width, label->lineSpacing);
    want = {t.width, t.height};
  }
  Vec2 target{fitX ? want.x : size.x, fitY ? want.y : size.y};
  if (!(target == size)) o->SetSize(target);
  // The group on this object places its children in the new size now, not next pass.
  if (group && group->isActiveAndEnabled()) group->DoLayout();
  dirty_ = false;
  lastSize_ = o->rectSize();
  lastChildren_ = o->childrenVersion();
  if (label) {
    lastText_ = label->text;
    lastFont_ = label->fontSize;
  }
}

}  // namespace mv
