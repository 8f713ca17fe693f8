// damage.cpp: aligning the shown and the next draw list, and the area their differences cover
#include "engine/render/damage.h"

#include <cmath>

namespace mv {
namespace {

// How far ahead the diff looks for the next pair of equal commands after a difference: a
// screen adds or drops a few dozen commands at a time; past that the rest counts as changed.
constexpr size_t kLookahead = 64;

}  // namespace

PixelBox Covering(const PixelRect& r) {
  return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
          static_cast<int>(std::ceil(r.x + r.w)), static_cast<int>(std::ceil(r.y + r.h))};
}

const std::vector<PixelBox>& DamageTracker::Update(const DrawList& next, const Bounds& bounds) {
  const PixelBox screen{0, 0, next.displayWidth, next.displayHeight};
  const auto& was = shown_.commands;
  const auto& now = next.commands;
  bool whole = lost_ || next.displayWidth != shown_.displayWidth ||
               next.displayHeight != shown_.displayHeight || !(next.clearColor == shown_.clearColor);
  bool changed = whole || was.size() != now.size();
  areas_.clear();
  nextBoxes_.resize(now.size());
  // A monotone alignment: equal commands at i and j keep their boxes; every command left
  // unmatched on either side adds its box to the damage.
  size_t i = 0, j = 0;
  auto fresh = [&](size_t to) {
    for (; j < to; ++j, changed = true) Add(nextBoxes_[j] = bounds(now[j]).Intersection(screen));
  };
  auto gone = [&](size_t to) {
    for (; i < to; ++i, changed = true) Add(boxes_[i].Intersection(screen));
  };
  while (!whole && i < was.size() && j < now.size()) {
    if (was[i] == now[j]) {
      nextBoxes_[j++] = boxes_[i++];
      continue;
    }
    // The nearest k at which the lists meet again: k commands replaced, removed or added.
    size_t k = 1;
    for (; k <= kLookahead; ++k) {
      if (i + k < was.size() && j + k < now.size() && was[i + k] == now[j + k]) {
        gone(i + k), fresh(j + k);
        break;
      }
      if (i + k < was.size() && was[i + k] == now[j]) {
        gone(i + k);
        break;
      }
      if (j + k < now.size() && was[i] == now[j + k]) {
        fresh(j + k);
        break;
      }
    }
    if (k > kLookahead) break;
  }
  if (!whole) {
    gone(was.size());
    fresh(now.size());
    long long damaged = 0;
    for (const PixelBox& area : areas_) damaged += area.Area();
    whole = static_cast<double>(damaged) > kWholeDamageShare * static_cast<double>(screen.Area());
  }
  for (; j < now.size(); ++j) nextBoxes_[j] = bounds(now[j]);  // drawn whole from the start
  if (whole) areas_.assign(1, screen);
  lost_ = false;
  // A change that draws nothing (a command at alpha 0) still becomes the list compared with.
  if (changed) {
    shown_ = next;
    boxes_.swap(nextBoxes_);
  }
  return areas_;
}

// Joins the box to the areas it overlaps or nearly touches, and those the union then reaches.
void DamageTracker::Add(PixelBox box) {
  if (box.Empty()) return;
  for (size_t k = 0; k < areas_.size();) {
    PixelBox near{areas_[k].x0 - kDamageMergeGap, areas_[k].y0 - kDamageMergeGap,
                  areas_[k].x1 + kDamageMergeGap, areas_[k].y1 + kDamageMergeGap};
    if (near.Intersects(box)) {
      box = box.Union(areas_[k]);
      areas_.erase(areas_.begin() + static_cast<long>(k));
      k = 0;
    } else {
      ++k;
    }
  }
  areas_.push_back(box);
  if (areas_.size() > kMaxDamageAreas) MergeClosest();
}

void DamageTracker::MergeClosest() {
  size_t best = 0, with = 1;
  long long fewest = -1;
  for (size_t a = 0; a < areas_.size(); ++a) {
    for (size_t b = a + 1; b < areas_.size(); ++b) {
      long long added = areas_[a].Union(areas_[b]).Area() - areas_[a].Area() - areas_[b].Area();
      if (fewest < 0 || added < fewest) fewest = added, best = a, with = b;
    }
  }
  PixelBox merged = areas_[best].Union(areas_[with]);
  areas_.erase(areas_.begin() + static_cast<long>(with));
  areas_.erase(areas_.begin() + static_cast<long>(best));
  Add(merged);
}

}  // namespace mv
