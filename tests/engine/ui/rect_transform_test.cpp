// rect_transform_test.cpp: anchors, pivots, sizes, world corners and screen-to-local conversion
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "tests/engine/ui/ui_test_util.h"
#include "tests/param_name.h"

namespace mv {
namespace {

using testing_ui::UiTest;

// Checks rect geometry on live scene objects: size and local position from anchors and pivots,
// corners in world units, and the conversion of display pixels back to rect coordinates. The first
// and last run as parameterised cases, over a table of rects and a list of displays. For the
// conversion, a hand-written forward map turns a known local point into a pixel, and the engine's
// inverse must return that point. Tests that map pixels first put the display size into the shared
// input statics, which are reset when the test ends.
void ExpectNear(Vec2 got, Vec2 want, float tol, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
}

// The second row of fields holds the expected results. Size is sizeDelta plus the anchor span
// times the parent's size. Local position is anchoredPos plus the point that the pivot picks
// between the anchors, measured from the parent's pivot. For "stretch, pivot lower-left" the size
// is 400 - 20 by 200 - 10 = 380 × 190, and the reference point is the parent's corner (-200,
// -100), so (10, 5) gives (-190, -95).
struct RectCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPos, sizeDelta, parentPivot;
  Vec2 size, localPos;
};

// Parent 400 × 200 everywhere.
const RectCase kRects[] = {
    {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {.5f, .5f}, {100, 50}, {10, 20}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {.5f, .5f}, {100, 50}, {-195, 95}},
    {"stretch with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {.5f, .5f}, {380, 190}, {0, 0}},
    {"stretch, pivot lower-left", {0, 0}, {1, 1}, {0, 0}, {10, 5}, {-20, -10}, {.5f, .5f}, {380, 190}, {-190, -95}},
    {"horizontal stretch, top pivot", {0, .5f}, {1, .5f}, {.5f, 1}, {0, -30}, {0, 60}, {.5f, .5f}, {400, 60}, {0, -30}},
    {"parent pivot lower-left", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 10}, {0, 0}, {10, 10}, {200, 100}},
    {"inner anchors, pivot upper-right", {.25f, .25f}, {.75f, .75f}, {1, 1}, {0, 0}, {0, 0}, {.5f, .5f}, {200, 100}, {100, 50}},
};

class RectMathTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectMathTest, SizeAndLocalPositionFollowAnchorsAndPivots) {
  const RectCase& c = GetParam();
  Scene scene;
  GameObject* parent = scene.CreateObject("P");
  parent->SetSizeDelta({400, 200});
  parent->SetPivot(c.parentPivot);
  GameObject* child = scene.CreateObject("C", parent);
  child->SetAnchors(c.anchorMin, c.anchorMax);
  child->SetPivot(c.pivot);
  child->SetSizeDelta(c.sizeDelta);
  child->SetAnchoredPosition(c.anchoredPos);
  ExpectNear(child->rectSize(), c.size, 1e-3f, c.name);
  ExpectNear(child->localPosition().xy(), c.localPos, 1e-3f, c.name);

  // Local position and anchored position move together.
  child->SetLocalPosition({c.localPos.x + 7, c.localPos.y - 3, 0});
  // The anchors and pivots are unchanged, so the reference point stays put and both positions
  // shift by the same (7, -3).
  ExpectNear(child->anchoredPosition(), c.anchoredPos + Vec2{7, -3}, 1e-3f, c.name);
  child->SetAnchoredPosition(c.anchoredPos);
  ExpectNear(child->localPosition().xy(), c.localPos, 1e-3f, c.name);

  // The parent's size change carries through stretched anchors only.
  parent->SetSizeDelta({600, 300});
  // The parent grew by (200, 100), and the child takes the share its anchors span on each axis.
  // Anchors .25 to .75 give 200 + 100 by 100 + 50 = 300 × 150; equal anchors span nothing and
  // leave the size as it was.
  Vec2 grown = c.size + Vec2{200, 100} * (c.anchorMax - c.anchorMin);
  ExpectNear(child->rectSize(), grown, 1e-3f, c.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectMathTest, ::testing::ValuesIn(kRects), mv::test::CaseName{});

class WorldCornersTest : public UiTest {};

TEST_F(WorldCornersTest, CornersInWorldUnitsWithRotationAndScale) {
  // Pivot at the lower-left corner, 100 × 50 at (100, 200) canvas units from the centre.
  GameObject* o = Box("R", nullptr, {100, 200}, {100, 50});
  // Box places the rect with the pivot it was created with; the anchored position then holds for
  // the new pivot, so the lower-left corner is what sits at (100, 200).
  o->SetPivot({0, 0});
  // Ten canvas units make one world unit here, so the pivot is at (10, 20) and the rect measures
  // 10 × 5. The first corner is the pivot and never moves. At 90 degrees the top-right offset (10,
  // 5) turns into (-5, 10), which gives (5, 30).
  struct Case {
    float degrees, scale;
    Vec2 corners[4];  // bottom-left, top-left, top-right, bottom-right
  } cases[] = {
      {0, 1, {{10, 20}, {10, 25}, {20, 25}, {20, 20}}},
      {90, 1, {{10, 20}, {5, 20}, {5, 30}, {10, 30}}},
      {0, 2, {{10, 20}, {10, 30}, {30, 30}, {30, 20}}},
  };
  for (const Case& c : cases) {
    // Rotation and scale are both set in each round because the same object is reused, and a value
    // left from the round before would shift the corners.
    o->SetLocalEulerAngles({0, 0, c.degrees});
    o->SetLocalScale({c.scale, c.scale, 1});
    Vec2 got[4];
    o->GetWorldCorners(got);
    for (int i = 0; i < 4; ++i)
      ExpectNear(got[i], c.corners[i], 1e-3f, "rotation " + std::to_string(c.degrees) + " corner " + std::to_string(i));
  }
}

struct Display {
  int w, h;
};

class ScreenToLocalTest : public ::testing::TestWithParam<Display> {};

// The forward map written out by hand: rect local → canvas units → display pixels.
Vec2 LocalToPixel(Vec2 local, Vec2 pivotInCanvas, float degrees, float scale, Display d) {
  // Scale and rotation act around the pivot, which is local (0, 0); the pivot's place on the
  // canvas is added last.
  float r = degrees * kDegToRad;
  Vec2 canvas{pivotInCanvas.x + scale * (std::cos(r) * local.x - std::sin(r) * local.y),
              pivotInCanvas.y + scale * (std::sin(r) * local.x + std::cos(r) * local.y)};
  // The canvas is 720 units wide on every display and its height follows from the aspect. At 1080
  // × 1920 a unit is 1.5 pixels and the height is 1280 units.
  float ppu = d.w / 720.0f, height = d.h / ppu;
  // Canvas coordinates start at the centre with y up, pixels at the top-left with y down, hence
  // the flipped y. On 1080 × 1920, canvas (100, 200) lands at pixel (460 × 1.5, 440 × 1.5) = (690,
  // 660).
  return {(canvas.x + 360) * ppu, (height / 2 - canvas.y) * ppu};
}

TEST_P(ScreenToLocalTest, InvertsTheCanvasMapAtEveryDisplaySize) {
  Display d = GetParam();
  // Declared ahead of the scene so that it is destroyed after it, and the input statics are reset
  // last.
  testing_ui::InputRestore restore;
  Time::Reset();
  testing_ui::ResetInput(d.w, d.h);
  Scene scene;
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* o = scene.CreateObject("R", canvas);
  o->SetAnchoredPosition({100, 200});
  o->SetSizeDelta({120, 80});
  // An off-centre pivot tells pivot-relative results from centre-relative ones, which would differ
  // by (30, -20) here.
  o->SetPivot({0.25f, 0.75f});
  const struct { float degrees, scale; } transforms[] = {{0, 1}, {0, 2}, {30, 1}, {90, 0.5f}, {225, 1.5f}};
  const Vec2 points[] = {{0, 0}, {30, -20}, {-50, 40}, {500, -700}};  // the last lies far outside
  for (auto t : transforms) {
    o->SetLocalEulerAngles({0, 0, t.degrees});
    o->SetLocalScale({t.scale, t.scale, 1});
    for (Vec2 p : points) {
      Vec2 local;
      ASSERT_TRUE(ScreenPointToLocal(o, LocalToPixel(p, {100, 200}, t.degrees, t.scale, d), local));
      ExpectNear(local, p, 0.05f, std::to_string(d.w) + "x" + std::to_string(d.h) + " rot " + std::to_string(t.degrees));
    }
  }
}

TEST_P(ScreenToLocalTest, FalseOnlyWhenTheRectIsDegenerate) {
  Display d = GetParam();
  testing_ui::InputRestore restore;
  testing_ui::ResetInput(d.w, d.h);
  Scene scene;
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* o = scene.CreateObject("R", canvas);
  Vec2 local;
  o->SetLocalScale({0, 1, 1});
  EXPECT_FALSE(ScreenPointToLocal(o, {10, 10}, local));
  // The scale is put back first, so the next failure can come only from the rotation.
  o->SetLocalScale({1, 1, 1});
  o->SetLocalEulerAngles({0, 90, 0});  // turned edge-on
  EXPECT_FALSE(ScreenPointToLocal(o, {10, 10}, local));
  o->SetLocalEulerAngles({0, 0, 0});
  EXPECT_TRUE(ScreenPointToLocal(o, {-5000, 9000}, local));  // off the display is fine
}

INSTANTIATE_TEST_SUITE_P(Displays, ScreenToLocalTest,
                         ::testing::Values(Display{720, 1280}, Display{1080, 1920}, Display{1536, 2048}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

TEST(RectScreenCenterTest, ThreeByFourDisplayHasAShorterCanvas) {
  testing_ui::InputRestore restore;
  Time::Reset();
  testing_ui::ResetInput(1536, 2048);
  Scene scene;
  GameObject* canvas = scene.CreateObject("Canvas");
  auto* c = canvas->AddComponent<Canvas>();
  ExpectNear(c->SizeUnits(), {720, 960}, 1e-3f, "canvas size");
  GameObject* o = scene.CreateObject("R", canvas);
  o->SetAnchoredPosition({100, 200});
  o->SetSizeDelta({120, 80});
  // The pivot stays at (100, 200). The centre lies (0.5 - 0.25) × 120 = 30 to its right and (0.5 -
  // 0.75) × 80 = -20 from it vertically.
  o->SetPivot({0.25f, 0.75f});
  // Centre at (130, 180) canvas units: ((130 + 360) × 2.1333, (480 − 180) × 2.1333).
  ExpectNear(RectScreenCenter(o), {1045.333f, 640}, 0.01f, "centre");
}

}  // namespace
}  // namespace mv
