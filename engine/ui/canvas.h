// canvas.h: the root of everything drawn: 720 units wide, scaled to the display's width
//
// The canvas object's centre is the world origin and 1 world unit = 10 canvas units, so the
// canvas object is scaled by 0.1. Its height follows the display's aspect ratio.
#pragma once
#include "engine/core/object.h"

namespace mv {

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 720;
  static constexpr float kReferenceHeight = 1280;
  Color clearColor{0, 0, 0, 1};

  Canvas() { AddRole(kCanvas); }
  void Awake() override;
  // Matches the display size (called by the UI system every frame; cheap when unchanged).
  void Fit(int displayWidth, int displayHeight);

  float PixelsPerUnit() const { return pixelsPerUnit_; }
  Vec2 SizeUnits() const { return sizeUnits_; }
  // Changes whenever the canvas is fitted to a new display size.
  unsigned FitStamp() const { return fitStamp_; }
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 pixel) const;

  // The first canvas of the scene, or null.
  static Canvas* Main();

 private:
  float pixelsPerUnit_ = 1;
  Vec2 sizeUnits_{kReferenceWidth, kReferenceHeight};
  int fittedW_ = 0, fittedH_ = 0;
  unsigned fitStamp_ = 1;
};

// Screen pixel → local point of a rect (origin at its pivot). False when the point cannot be
// projected onto the rect's plane (a rect scaled or turned edge-on); true whether or not the
// point lies inside it.
bool ScreenPointToLocal(const GameObject* rect, Vec2 screenPixel, Vec2& local);
// The rect's corners and centre in display pixels.
void RectScreenCorners(const GameObject* rect, Vec2 out[4]);
Vec2 RectScreenCenter(const GameObject* rect);

}  // namespace mv
