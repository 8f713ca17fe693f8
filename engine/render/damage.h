// damage.h: which pixels a new draw list changes against the list the display shows
#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/render/draw_list.h"

namespace mv {

// Whole pixels [x0, x1) x [y0, y1), origin top-left of the display.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  bool Intersects(const PixelBox& o) const {
    return !Empty() && !o.Empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  bool Contains(const PixelBox& o) const {
    return o.Empty() || (!Empty() && x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
  }
  PixelBox Union(const PixelBox& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  PixelBox Intersection(const PixelBox& o) const {
    PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.Empty() ? PixelBox{} : r;
  }
  bool operator==(const PixelBox&) const = default;
};

// The pixels a rect covers in part or whole.
PixelBox Covering(const PixelRect& r);

// Pixels a drawn edge may reach past the corners it was given: linear filtering and a GPU's
// sampling of a scaled or turned picture spread up to a pixel either way.
inline constexpr int kDamagePad = 2;

// Damage past this share of the display is drawn whole: one clear and one pass cost less than
// clipping most of the screen.
inline constexpr double kWholeDamageShare = 0.5;

// The damage is kept as up to this many areas, each drawn again on its own: two customers
// bobbing apart cost their own boxes, not the box around both. Past it, the two areas whose
// union adds the fewest pixels are merged; areas that overlap or nearly touch always are.
inline constexpr size_t kMaxDamageAreas = 4;
inline constexpr int kDamageMergeGap = 8;  // pixels

// Keeps the list the display shows and, for every new list, the areas that must be drawn again
// for the display to show it: they cover the drawn boxes of the commands that differ, old and
// new. The lists are aligned by a short greedy diff, so commands added or removed in the middle
// (a customer arriving, a toast) shift the rest without damaging it. Outside the areas every
// pixel is covered by the same commands in the same order in both lists, so it is already
// right; inside each, clearing and drawing the new list clipped to it gives the whole picture.
class DamageTracker {
 public:
  // The pixels a command can touch when drawn, clip and display included.
  using Bounds = std::function<PixelBox(const DrawCommand&)>;

  // The areas to draw again to show `next`, which then counts as shown: none when nothing
  // changed; the whole display alone when the picture was lost, the display's size or clear
  // colour changed, or the damage passes kWholeDamageShare.
  const std::vector<PixelBox>& Update(const DrawList& next, const Bounds& bounds);
  // The display no longer holds the shown picture (exposed, resized, its renderer reset): the
  // next Update is the whole display.
  void PictureLost() { lost_ = true; }
  // The last list given to Update, and each of its commands' drawn bounds.
  const DrawList& Shown() const { return shown_; }
  const std::vector<PixelBox>& ShownBoxes() const { return boxes_; }

 private:
  void Add(PixelBox box);
  void MergeClosest();

  DrawList shown_;
  std::vector<PixelBox> areas_;
  std::vector<PixelBox> boxes_;
  std::vector<PixelBox> nextBoxes_;
  bool lost_ = true;  // nothing is shown before the first list
};

}  // namespace mv
