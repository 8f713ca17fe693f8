// level04_test.cpp: level 4: the mark just past 12, turning by sideways drags, the clock's ticks
#include "engine/core/clone.h"
#include "engine/core/time.h"
#include "engine/resources/template.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level04.h"
#include "game/shell/ui_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

// Turns the hands of level 4's clock in three ways: by setting the angle, by scripted drags and by
// letting time pass. A mark appears when the minute hand stands strictly between 357 and 360
// degrees, and its button then passes the level. Right drags lower the angle, so the hand goes
// from 30 down through 0 to 359, where the mark shows. The drag tests feed one pointer position
// per frame, because the turn depends on frames with movement and not on distance.
struct MarkCase {
  float angle;
  bool shown;
};
class Level4MarkTest : public LevelTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(Level4MarkTest, TheMarkLiesStrictlyBetween357And360) {
  LevelUI* screen = Start(Shipped(4));
  ASSERT_NE(screen, nullptr);
  auto* level = dynamic_cast<Level4*>(screen->CurrentLevel());
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(level->overObj->activeSelf());
  level->minuteIndex->SetLocalEulerAngles({0, 0, GetParam().angle});
  // Called directly, so the angle is judged just as it was set, without a frame in between.
  level->CheckMark();
  EXPECT_EQ(level->overObj->activeSelf(), GetParam().shown);
}

// An angle of -1 counts as 359 and so shows the mark, while 0 is twelve exactly and does not. The
// bound 357 itself is outside, 357.5 inside.
INSTANTIATE_TEST_SUITE_P(Angles, Level4MarkTest,
                         ::testing::Values(MarkCase{356, false}, MarkCase{357, false}, MarkCase{357.5f, true},
                                           MarkCase{359, true}, MarkCase{-1, true}, MarkCase{0, false},
                                           MarkCase{3, false}, MarkCase{30, false}),
                         mv::test::CaseName{});

class Level4Drag : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    screen = Start(Shipped(4));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level4*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    // From here on the pointer is where Pointer() puts it.
    ui->SetScriptedPointer(true);
  }
  // Sets the pointer and runs one frame, so each call can turn the hand by at most one degree.
  void Pointer(bool down, mv::Vec2 at) {
    ui->SetPointer(down, at);
    Frame();
  }
  float Minute() { return level->minuteIndex->localEulerAngles().z; }
  LevelUI* screen = nullptr;
  Level4* level = nullptr;
};

TEST_F(Level4Drag, EachFrameOfSidewaysMovementTurnsExactlyOneDegree) {
  float start = Minute();  // 30: five to the hour
  Pointer(true, {300, 700});
  EXPECT_FLOAT_EQ(Minute(), start);  // the press only records
  Pointer(true, {300, 760});         // vertical: nothing
  Pointer(true, {300, 760});         // held still: nothing
  EXPECT_FLOAT_EQ(Minute(), start);
  Pointer(true, {301, 760});  // 1 pixel right: clockwise
  EXPECT_FLOAT_EQ(Minute(), start - 1);
  Pointer(true, {801, 760});  // 500 pixels right: still one degree
  EXPECT_FLOAT_EQ(Minute(), start - 2);
  Pointer(true, {700, 760});  // left: counter-clockwise
  EXPECT_FLOAT_EQ(Minute(), start - 1);
  Pointer(false, {700, 760});
  // Moves 600 pixels to the left with the pointer up, which must not turn the hand.
  Pointer(false, {100, 760});
  EXPECT_FLOAT_EQ(Minute(), start - 1);
}

TEST_F(Level4Drag, DraggingRightPastTwelveShowsTheMarkForGood) {
  Pointer(true, {100, 700});
  // Thirty frames of one pixel each take the hand from 30 to 0, where the mark is still hidden.
  for (int x = 1; x <= 30; ++x) Pointer(true, {100.0f + x, 700});
  EXPECT_FLOAT_EQ(Minute(), 0);
  EXPECT_FALSE(level->overObj->activeSelf());
  Pointer(true, {131, 700});
  EXPECT_FLOAT_EQ(Minute(), 359);
  EXPECT_TRUE(level->overObj->activeSelf());
  // Twenty more degrees bring the hand to 339, well outside the range, yet the mark has to stay
  // once shown.
  for (int x = 0; x < 20; ++x) Pointer(true, {132.0f + x, 700});
  Pointer(false, {160, 700});
  EXPECT_TRUE(level->overObj->activeSelf());
  level->PassLevelButton->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

TEST_F(LevelTest, Level4SecondHandTicksAndTheMinuteHandMovesAfterSixtyTicks) {
  // Outside a level screen, so no countdown ends the level first.
  ASSERT_NE(LaunchWithUI(), nullptr);
  const mv::GameObject* tpl = mv::LoadTemplate("Level/Level4");
  ASSERT_NE(tpl, nullptr);
  auto* level = mv::Instantiate(tpl, UIManager::Instance->curRoot.get())->GetComponent<Level4>();
  ASSERT_NE(level, nullptr);
  Frame();
  float minute = level->minuteIndex->localEulerAngles().z;
  float second = level->secondIndex->localEulerAngles().z;
  // Half a second past the 59th tick, so small timing differences cannot add or lose one.
  double until = mv::Time::time + 59.5;
  while (mv::Time::time < until) Frame();
  // Each tick turns the hand back by 6 degrees, 354 in all. Adding 720 keeps the value positive,
  // since fmod would otherwise return a negative remainder.
  EXPECT_NEAR(level->secondIndex->localEulerAngles().z, std::fmod(second - 59 * 6 + 720, 360.0f), 1e-3);
  EXPECT_FLOAT_EQ(level->minuteIndex->localEulerAngles().z, minute);
  // Carries the run over the 60th tick, the one that moves the minute hand by 6 degrees.
  until = mv::Time::time + 1;
  while (mv::Time::time < until) Frame();
  EXPECT_FLOAT_EQ(level->minuteIndex->localEulerAngles().z, minute - 6);
  // Left alone, the hand passes 12 only after 6 × 60 ticks: the mark stays hidden here.
  EXPECT_FALSE(level->overObj->activeSelf());
}

}  // namespace
