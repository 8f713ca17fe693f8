// layout_group.h: vertical, horizontal and grid layout groups that place their shown children
//
// A group places its shown children from its top-left corner inwards (padding, spacing, the
// block aligned by childAlignment, a TextAlign value). Children get top-left anchors. It lays
// out again only when its own size or pivot, or its children (added, removed, reordered,
// shown, hidden, resized: childrenVersion), changed since the last run, or after SetDirty().
#pragma once
#include "engine/core/registration.h"
#include "engine/render/draw_types.h"
#include "engine/ui/layout.h"

namespace mv {

// Inner margins in canvas units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const RectOffset&) const = default;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

// Written as [left, right, top, bottom], one number for all four, or {"left": .., ...}.
const FieldCodec& CodecFor(FieldTag<RectOffset>);

// The size a layout would like a rect to have: a group's content, else its graphic's
// preferred size; its current size on an axis where neither has one.
Vec2 PreferredSizeOf(const GameObject* o);

class LayoutGroup : public LayoutController {
 public:
  RectOffset padding;
  int childAlignment = static_cast<int>(TextAlign::UpperLeft);

  void DoLayout() override;
  // The size the shown children need, padding included (what a content size fitter asks).
  virtual Vec2 ContentSize() const = 0;
  // How many times the children were actually placed (tests check that nothing is redone).
  int LayoutRuns() const { return runs_; }

 protected:
  virtual void Place() = 0;
  // The shown children, in order.
  std::vector<GameObject*> ShownChildren() const;
  // Sets a child's rect so its top-left corner is at `topLeft` (from the group's top-left,
  // y down) with `size`.
  void SetChildRect(GameObject* child, Vec2 topLeft, Vec2 size) const;
  // 0, 0.5 or 1: where the alignment puts the block along x (left..right) and y (top..bottom).
  Vec2 AlignmentFraction() const;

 private:
  Vec2 lastSize_{-1, -1}, lastPivot_{-1, -1};
  unsigned lastChildren_ = ~0u;
  int runs_ = 0;
};

// Children stacked along one axis. Main-axis sizes: the child's preferred size when
// controlled, else its own; force-expand shares out the spare room. Cross axis: the whole
// inner width when controlled and force-expanded, else the preferred or own size, aligned.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = false, childForceExpandHeight = false;

  Vec2 ContentSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void Place() override;

 private:
  Vec2 ChildSize(const GameObject* child) const;
  bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

// Cells of one size, row by row from the upper left. Columns: a fixed count, a count from
// a fixed number of rows, or as many as fit the width.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  enum Corner { UpperLeft = 0 };  // the only start corner used
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  int constraint = Flexible;
  int constraintCount = 2;
  int startCorner = UpperLeft;

  Vec2 ContentSize() const override;

 protected:
  void Place() override;

 private:
  int Columns(int count) const;
};

}  // namespace mv
