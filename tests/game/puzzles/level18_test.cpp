// level18_test.cpp: level 18: she passes only strictly closer than 30 units to the target
#include "engine/settings/settings.h"
#include "engine/ui/input.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level18.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

struct ReachCase {
  mv::Vec2 offset;  // of the target from where she lands
  bool passes;
};
class Level18Reach : public LevelTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(Level18Reach, TheDropIsJudgedByTheDistanceOfTheAnchoredPositions) {
  mv::Prefs().SetInt("PassLeveKey11", 17);
  LevelUI* screen = Start(Shipped(18));
  ASSERT_NE(screen, nullptr);
  auto* level = dynamic_cast<Level18*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  // Where a drag to this pixel puts her, whatever the pointer-to-rect mapping.
  mv::Input::pointerPosition = {200, 500};
  mv::Vec2 target = level->target->anchoredPosition();
  level->target->SetAnchoredPosition({-300, -300});
  level->MoveGirlFriend();
  ASSERT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  mv::Vec2 landed = level->girlFriend->anchoredPosition();
  ASSERT_GT(mv::Distance(landed, target), 30);  // the pixel is away from the real seat
  level->target->SetAnchoredPosition(landed + GetParam().offset);
  level->MoveGirlFriend();
  Frame();
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes);
  EXPECT_EQ(PassCount(), GetParam().passes ? 18 : 17);
}

INSTANTIATE_TEST_SUITE_P(Offsets, Level18Reach,
                         ::testing::Values(ReachCase{{30, 0}, false}, ReachCase{{18, -24}, false},
                                           ReachCase{{29.5f, 0}, true}, ReachCase{{0, 0}, true}),
                         mv::test::CaseName{});

}  // namespace
