// level13_test.cpp: level 13: "you" passes nearer than 30 to the target; others and a left level do nothing
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_system.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level13.h"
#include "game/puzzles/level13_item.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Level 13 is tested by moving its figures towards their targets and seeing whether the result
// screen opens. The distance cases call MoveImage directly to control the gap exactly, while the
// drag test goes through the real pointer. The final test checks that leaving the screen takes the
// level off the static PassLevel event.
class Level13Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    screen = Start(Shipped(13));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(dynamic_cast<Level13*>(screen->CurrentLevel()), nullptr);
  }
  Level13Item* Figure(const char* name) {
    mv::GameObject* o = FindNamed(screen->CurrentLevel()->gameObject(), name);
    return o ? o->GetComponent<Level13Item>() : nullptr;
  }
  // Drags `item` to a whole-pixel point (whole canvas units on this display), then moves its
  // target `offset` away from where the figure landed and drags it there once more.
  void DragWithTargetAt(Level13Item* item, float offset) {
    // The first move shows where this pointer position puts the figure. The pointer then stays
    // put, so the second move lands on the same spot and the gap to the shifted target is exactly
    // `offset`.
    mv::Input::pointerPosition = {300, 700};
    item->MoveImage();
    mv::Vec2 at = item->ItemRec->anchoredPosition();
    item->TargetRec->SetAnchoredPosition(at + mv::Vec2{offset, 0});
    item->MoveImage();
  }
  LevelUI* screen = nullptr;
};

struct NearCase {
  const char* figure;
  float offset;
  bool passes;
};
class Level13NearTest : public Level13Test, public ::testing::WithParamInterface<NearCase> {};

TEST_P(Level13NearTest, OnlyYouNearerThan30Passes) {
  Level13Item* item = Figure(GetParam().figure);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->TargetRec, nullptr);
  DragWithTargetAt(item, GetParam().offset);
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes);
}

// The limit is strict: 30 fails and 29.9 passes. Star fails even at distance 0, so nearness alone
// is not enough.
INSTANTIATE_TEST_SUITE_P(Cases, Level13NearTest,
                         ::testing::Values(NearCase{"you", 30, false}, NearCase{"you", 29.9f, true},
                                           NearCase{"you", 0, true}, NearCase{"Star", 0, false},
                                           NearCase{"Rich", 10, false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Level13Test, DraggingYouOntoTheTargetWithThePointerPasses) {
  Level13Item* you = Figure("you");
  ASSERT_NE(you, nullptr);
  ui->SetScriptedPointer(true);
  mv::Vec2 from = mv::RectScreenCenter(you->gameObject());
  // Both ends are read before the press, since the figure's own centre moves during the drag.
  mv::Vec2 to = mv::RectScreenCenter(you->TargetRec.get());
  ui->SetPointer(true, from);
  Frame();
  // The last step has a factor of 20 / 20 = 1 and ends exactly on the target. The pointer is never
  // released, so the pass comes during the drag.
  for (int i = 1; i <= 20; ++i) {
    ui->SetPointer(true, from + (to - from) * (i / 20.0f));
    Frame();
  }
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

TEST_F(Level13Test, ALeftLevelIsNoLongerSubscribed) {
  EXPECT_EQ(Level13Item::PassLevel.Count(), 1);
  screen->ReturnEvent();
  Frame();
  // The event is static, so a level that stayed subscribed would still be counted after its screen
  // closed.
  EXPECT_EQ(Level13Item::PassLevel.Count(), 0);
}

}  // namespace
