// still_frames.h: tells a window whether a frame differs from what it already shows
#pragma once
#include "engine/render/draw_list.h"

namespace mv {

// A window keeps showing its last frame until it presents another, so a frame that would draw
// the same list again is skipped: a still screen costs the game's logic, not a redraw. When
// the window system says the picture was lost (uncovered, resized, restored, its renderer
// reset), the next frame is drawn whatever it holds.
class StillFrames {
 public:
  // True when `list` must be drawn; it is then what the window shows.
  bool MustDraw(const DrawList& list) {
    if (!lost_ && list == last_) return false;
    last_ = list;
    lost_ = false;
    return true;
  }
  void PictureLost() { lost_ = true; }
  // What the window shows: the last list drawn.
  const DrawList& Shown() const { return last_; }

 private:
  DrawList last_;
  bool lost_ = true;  // nothing is shown before the first frame
};

}  // namespace mv
