// pixel_budget.h: how many drawn pixels a display point gets, at most
#pragma once
#include <algorithm>
#include <cmath>

namespace mv {

// A phone's page at three device pixels per CSS pixel asks for 1170 x 2532 pixels a frame,
// where two per point already draw text without visible steps. The picture is drawn at no more
// than kMaxDensity pixels per point and about kMaxPixels in all, and the browser or the window
// system scales it the rest of the way; never below one pixel per point, where it would blur.
struct PixelBudget {
  static constexpr double kMaxDensity = 2;
  static constexpr double kMaxPixels = 2.5e6;
  // The pixels per point to draw at, for a surface of `width` x `height` points on a display
  // of `density` device pixels per point.
  static double Density(double width, double height, double density) {
    double byArea = width > 0 && height > 0 ? std::sqrt(kMaxPixels / (width * height)) : kMaxDensity;
    return std::min(density, std::max(1.0, std::min(kMaxDensity, byArea)));
  }
};

}  // namespace mv
