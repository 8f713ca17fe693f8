// content_size_fitter.h: sizes its rect to its content (a layout group's children or a label's text)
#pragma once
#include <string>

#include "engine/ui/layout.h"

namespace mv {

// In the layout phase, after the deeper layouts: on each axis set to PreferredSize the rect
// takes the size its content wants — the layout group on the same object (its children plus
// padding), else its label's text (unwrapped when the width is fitted too, else wrapped in
// the current width). Works again only when the content or the rect's width changed.
class ContentSizeFitter : public LayoutController {
 public:
  enum Fit { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };  // MinSize acts as preferred
  int horizontalFit = Unconstrained;
  int verticalFit = Unconstrained;

  void DoLayout() override;

 private:
  unsigned lastChildren_ = ~0u;
  Vec2 lastSize_{-1, -1};
  std::string lastText_;
  float lastFont_ = -1;
};

}  // namespace mv
