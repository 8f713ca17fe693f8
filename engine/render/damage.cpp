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

PixelBox DamageTracker::Update(const DrawList& next, const Bounds& bounds) {
  const PixelBox screen{0, 0, next.displayWidth, next.displayHeight};
  const auto& was = shown_.commands;
  const auto& now = next.commands;
  bool whole = lost_ || next.displayWidth != shown_.displayWidth ||
               next.displayHeight != shown_.displayHeight || !(next.clearColor == shown_.clearColor);
  PixelBox damage;
  bool changed = whole || was.size() != now.size();
  nextBoxes_.resize(now.size());
  // A monotone alignment: equal commands at i and j keep their boxes; every command left
  // unmatched on either side adds its box to the damage.
  size_t i = 0, j = 0;
  auto fresh = [&](size_t to) {
    for (; j < to; ++j, changed = true) damage = damage.Union(nextBoxes_[j] = bounds(now[j]));
  };
  auto gone = [&](size_t to) {
    for (; i < to; ++i, changed = true) damage = damage.Union(boxes_[i]);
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
    damage = damage.Intersection(screen);
    whole = static_cast<double>(damage.Area()) > kWholeDamageShare * static_cast<double>(screen.Area());
  }
  for (; j < now.size(); ++j) nextBoxes_[j] = bounds(now[j]);  // drawn whole from the start
  if (whole) damage = screen;
  lost_ = false;
  // A change that draws nothing (a command at alpha 0) still becomes the list compared with.
  if (changed) {
    shown_ = next;
    boxes_.swap(nextBoxes_);
  }
  return damage;
}

}  // namespace mv
