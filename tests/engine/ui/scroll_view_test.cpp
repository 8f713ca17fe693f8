// scroll_view_test.cpp: dragging, clamping, inertia, positions and clipping of a scroll view
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_util.h"

namespace mv {
namespace {

// A 400 × 300 viewport at the display's centre over a column of ten 100-unit rows: the
// content is 1000 tall, so it scrolls 700. At 720 × 1280 a pixel is a canvas unit.
class ScrollViewTest : public testing_ui::UiTest {
 protected:
  ScrollViewTest() {
    view = Box("View", nullptr, {0, 0}, {400, 300});
    view->AddComponent<RectMask>();
    sv = view->AddComponent<ScrollView>();
    content = scene.CreateObject("Content", view);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->AddComponent<VerticalLayoutGroup>();
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::PreferredSize;
    for (int i = 0; i < 10; ++i) {
      GameObject* row = Box("Row" + std::to_string(i), content, {0, 0}, {400, 100});
      auto* button = row->AddComponent<Button>();
      button->AddListener(button, [this, i] { clicked.push_back(i); });
    }
    sv->content = content;
    Frame();
  }
  float Y() const { return content->anchoredPosition().y; }

  GameObject* view;
  GameObject* content;
  ScrollView* sv;
  std::vector<int> clicked;
};

TEST_F(ScrollViewTest, DragScrollsWithThePointerAndClampsAtBothEnds) {
  ASSERT_NEAR(content->rectSize().y, 1000, 1e-3f);
  sv->inertia = false;  // so each drag ends where the finger let go
  Vec2 c = Center(view);
  struct { float fromDy, toDy, y; } drags[] = {
      {0, -200, 200},     // finger up: content up
      {100, -140, 440},
      {140, -140, 700},   // 280 more, clamped at the bottom end
      {-140, 140, 420},
      {-140, 140, 140},
      {-140, 140, 0},     // clamped at the top
  };
  for (auto d : drags) {
    DragPath(c + Vec2{0, d.fromDy}, c + Vec2{0, d.toDy}, 5);
    EXPECT_NEAR(Y(), d.y, 1e-3f) << d.fromDy << " -> " << d.toDy;
  }
  EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f);  // horizontal is off
  EXPECT_TRUE(clicked.empty());                         // every drag began on a row's button
}

TEST_F(ScrollViewTest, TapOnARowClicksItAndDragOnItDoesNot) {
  GameObject* row1 = content->Find("Row1");
  Tap(Center(row1));
  EXPECT_EQ(clicked, (std::vector<int>{1}));
  DragPath(Center(row1), Center(row1) - Vec2{0, 60}, 3);
  EXPECT_EQ(clicked, (std::vector<int>{1}));
  EXPECT_GT(Y(), 50);
}

TEST_F(ScrollViewTest, InertiaCarriesOnAfterReleaseAndDies) {
  Vec2 c = Center(view);
  DragPath(c, c - Vec2{0, 120}, 4);  // 30 px a frame = 1800 units/s
  float released = Y();
  EXPECT_GT(sv->velocity().y, 500);
  Frame(3);
  EXPECT_GT(Y(), released + 20);
  Frame(600);
  EXPECT_EQ(sv->velocity().y, 0);
  float stopped = Y();
  EXPECT_LE(stopped, 700);
  Frame(10);
  EXPECT_EQ(Y(), stopped);

  // Without inertia the content stops where the finger let go.
  sv->inertia = false;
  sv->SetNormalizedPosition({0, 1});
  DragPath(c, c - Vec2{0, 120}, 4);
  released = Y();
  Frame(5);
  EXPECT_EQ(Y(), released);

  // A press stops a coasting content.
  sv->inertia = true;
  sv->SetNormalizedPosition({0, 1});
  DragPath(c, c - Vec2{0, 120}, 4);
  Pointer(true, c);
  float held = Y();
  Frame(5);
  EXPECT_EQ(Y(), held);
}

TEST_F(ScrollViewTest, NormalizedPositionAndScrollTo) {
  EXPECT_NEAR(sv->normalizedPosition().y, 1, 1e-4f);  // at the top
  struct { float n, y; } cases[] = {{0, 700}, {0.5f, 350}, {1, 0}, {-3, 700}};
  for (auto c : cases) {
    sv->SetNormalizedPosition({0, c.n});
    EXPECT_NEAR(Y(), c.y, 1e-3f) << c.n;
    EXPECT_NEAR(sv->normalizedPosition().y, Clamp01(c.n), 1e-4f) << c.n;
  }
  // Row 7 spans 700..800 from the top: its bottom comes to the viewport's bottom.
  sv->SetNormalizedPosition({0, 1});
  sv->ScrollTo(content->Find("Row7"));
  EXPECT_NEAR(Y(), 500, 1e-3f);
  sv->ScrollTo(content->Find("Row6"));  // already whole in view: nothing moves
  EXPECT_NEAR(Y(), 500, 1e-3f);
  sv->ScrollTo(content->Find("Row1"));
  EXPECT_NEAR(Y(), 100, 1e-3f);
  sv->ScrollTo(content->Find("Row9"));
  EXPECT_NEAR(Y(), 700, 1e-3f);
  sv->Scroll({0, 1});  // a wheel step up
  EXPECT_NEAR(Y(), 700 - sv->scrollSensitivity, 1e-3f);
}

TEST_F(ScrollViewTest, ARowScrolledOutOfViewIsClippedAndTakesNoTaps) {
  GameObject* row5 = content->Find("Row5");  // 500..600 below the top: outside the 300 view
  Vec2 corners[4];
  RectScreenCorners(row5, corners);
  DrawList list;
  BuildDrawList(scene, list);
  int found = 0;
  for (const DrawCommand& cmd : list.commands) {
    if (Distance(cmd.corners[0], corners[0]) > 0.01f || Distance(cmd.corners[2], corners[2]) > 0.01f) continue;
    ++found;
    ASSERT_TRUE(cmd.clipped);
    EXPECT_LE(cmd.clip.y + cmd.clip.h, corners[1].y);  // the clip ends above the row's top
  }
  EXPECT_LE(found, 1);  // drawn clipped away, or not drawn at all
  Vec2 at = Center(row5);
  EXPECT_EQ(RaycastTopmost(scene, at), nullptr);
  Tap(at);
  EXPECT_TRUE(clicked.empty());

  sv->ScrollTo(row5);
  Frame();
  EXPECT_EQ(RaycastTopmost(scene, Center(row5)), row5);
}

// The draw list skips a subtree scrolled out of the mask, but not a child that reaches from it
// back into the view.
TEST_F(ScrollViewTest, AChildReachingIntoTheViewFromAHiddenRowStillDraws) {
  GameObject* row5 = content->Find("Row5");  // outside the view
  GameObject* badge = Box("Badge", row5, {0, 0}, {50, 50});  // inside its row
  auto drawsBadge = [&] {
    Vec2 corners[4];
    RectScreenCorners(badge, corners);
    DrawList list;
    BuildDrawList(scene, list);
    for (const DrawCommand& cmd : list.commands)
      if (Distance(cmd.corners[0], corners[0]) < 0.01f && Distance(cmd.corners[2], corners[2]) < 0.01f) return true;
    return false;
  };
  EXPECT_FALSE(drawsBadge());
  badge->SetAnchoredPosition({0, 400});  // up into the view
  EXPECT_TRUE(drawsBadge());
}

// Many children under a mask are picked by place; reordering them keeps the right ones.
TEST_F(ScrollViewTest, OfManyChildrenUnderTheMaskTheOneInViewDrawsAfterReordering) {
  GameObject* many = Box("Many", view, {0, 0}, {400, 300}, false);
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 2 * GameObject::kSortedChildren; ++i)  // the first in view, the rest far below
    boxes.push_back(Box("B" + std::to_string(i), many, {0, i == 0 ? 0.0f : -1000.0f - 60 * i}, {50, 50}));
  auto commandsAt = [&](GameObject* o) {
    Vec2 corners[4];
    RectScreenCorners(o, corners);
    DrawList list;
    BuildDrawList(scene, list);
    int n = 0;
    for (const DrawCommand& cmd : list.commands)
      if (Distance(cmd.corners[0], corners[0]) < 0.01f && Distance(cmd.corners[2], corners[2]) < 0.01f) ++n;
    return n;
  };
  EXPECT_EQ(commandsAt(boxes[0]), 1);
  boxes[0]->SetAsLastSibling();
  EXPECT_EQ(commandsAt(boxes[0]), 1);
  boxes[5]->SetAnchoredPosition({100, 50});  // into the view
  EXPECT_EQ(commandsAt(boxes[5]), 1);
}

}  // namespace
}  // namespace mv
