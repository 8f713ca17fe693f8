// layout.h: components that place or size rects in the layout phase of a frame
#pragma once
#include "engine/core/object.h"

namespace mv {

// Runs in the layout phase while shown and enabled; deeper controllers run first, so a
// child's size is settled before its parent's group places it. A controller should return at
// once when nothing it depends on changed (see GameObject::rectVersion/childrenVersion).
class LayoutController : public Component {
 public:
  LayoutController() { AddRole(kLayout); }
  void OnEnable() override;
  void OnDisable() override;
  virtual void DoLayout() = 0;
  // Asks for one more pass even if nothing seems changed.
  void SetDirty() { dirty_ = true; }

 protected:
  bool dirty_ = true;
};

// The layout phase: every registered controller, deepest first.
void RunLayout();

}  // namespace mv
