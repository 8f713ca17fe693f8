// pixel_budget_test.cpp: the drawn pixels per point, capped by density and by area
#include "engine/platform/pixel_budget.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

TEST(PixelBudget, CapsDensityAndAreaButNeverGoesBelowOnePixelAPoint) {
  struct { double w, h, density, drawn; } cases[] = {
      {390, 844, 3, 2},          // a phone page at DPR 3: 780 x 1688 drawn
      {390, 844, 2, 2},
      {390, 844, 1.5, 1.5},      // within the budget: drawn as the display asks
      {390, 844, 1, 1},
      {1024, 1366, 2, 1.3369},   // a tablet: its area caps it at 2.5 megapixels
      {2160, 3840, 1, 1},        // larger than the budget at one pixel a point: left sharp
      {360, 640, 0.75, 0.75},    // a display with fewer pixels than points
  };
  for (auto c : cases) {
    EXPECT_NEAR(PixelBudget::Density(c.w, c.h, c.density), c.drawn, 1e-3) << c.w << "x" << c.h << " @" << c.density;
    double drawn = PixelBudget::Density(c.w, c.h, c.density);
    if (drawn > 1) {
      EXPECT_LE(c.w * c.h * drawn * drawn, PixelBudget::kMaxPixels + 1) << c.w << "x" << c.h;
    }
  }
}

}  // namespace
}  // namespace mv
