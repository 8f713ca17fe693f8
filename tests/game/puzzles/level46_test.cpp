// level46_test.cpp: level 46: one grab at a time, the first prize in reach is caught, a miss swings on
#include "engine/anim/animator.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level46.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

class Level46Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 45);
    screen = Start(Shipped(46));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level46*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->diamons.size(), 3u);
    // Every prize out of reach, unless a test puts one under the claw.
    for (int i = 0; i < 3; ++i) Prize(i)->SetPosition({-30.0f + 30 * i, -60, 0});
  }
  mv::GameObject* Prize(int i) { return level->diamons[i].get(); }
  float Height() { return level->zhua->rectSize().y; }
  // Where the gripping point will be at the bottom of the grab (world units).
  mv::Vec3 LowestPoint() {
    mv::Vec2 size = level->zhua->rectSize();
    level->zhua->SetSize({size.x, Level46::kRestHeight + Level46::kSteps * Level46::kStepHeight});
    mv::Vec3 p = level->zhuaPoint->position();
    level->zhua->SetSize(size);
    return p;
  }
  // Frames until the grab is over (or the level has gone).
  void FinishGrab() {
    mv::Ref<Level46> alive = level;
    for (int i = 0; i < 400 && alive && alive->isZhua && IsOpen(UIScreenEnum::LevelUI); ++i) Frame();
  }
  LevelUI* screen = nullptr;
  Level46* level = nullptr;
};

TEST_F(Level46Test, ClicksDuringAGrabAreIgnoredAndAMissSwingsAgainFromTheRestHeight) {
  level->starBtn->Click();
  EXPECT_TRUE(level->isZhua);
  EXPECT_FLOAT_EQ(level->anim->GetSpeed(), 0);
  Frames(11);
  float h = Height();
  EXPECT_GT(h, Level46::kRestHeight);
  level->starBtn->Click();  // a second sequence would double the step
  Frame();
  EXPECT_FLOAT_EQ(Height(), h + Level46::kStepHeight);
  FinishGrab();
  EXPECT_FALSE(level->isZhua);
  EXPECT_FLOAT_EQ(Height(), Level46::kRestHeight);
  EXPECT_FLOAT_EQ(level->anim->GetSpeed(), 1);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 0);  // a miss is no error
  level->starBtn->Click();
  Frame();
  EXPECT_FLOAT_EQ(Height(), Level46::kRestHeight + Level46::kStepHeight);
}

TEST_F(Level46Test, OnlyTheFirstPrizeInReachIsCaughtAndTheLevelPassesOnceTheClawIsUp) {
  level->starBtn->Click();
  mv::Vec3 p = LowestPoint();
  Prize(1)->SetPosition({p.x + 1, p.y, 0});
  Prize(2)->SetPosition({p.x, p.y - 1, 0});
  while (Prize(1)->parent() != level->zhuaPoint.get() && Height() < 470) Frame();
  Frame();
  EXPECT_EQ(Prize(1)->parent(), level->zhuaPoint.get());
  EXPECT_NE(Prize(2)->parent(), level->zhuaPoint.get());
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));  // not before the claw is back up
  EXPECT_LT(Height(), 470);
  while (IsOpen(UIScreenEnum::LevelUI) && Height() > Level46::kRestHeight) Frame();
  Frame();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 46);
}

struct ReachCase {
  float offset;  // world units from the lowest gripping point
  bool caught;
};
class Level46Reach : public Level46Test, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(Level46Reach, APrizeIsCaughtStrictlyWithinThreeWorldUnits) {
  level->starBtn->Click();
  mv::Vec3 p = LowestPoint();
  Prize(0)->SetPosition({p.x + GetParam().offset * 0.6f, p.y + GetParam().offset * 0.8f, 0});
  FinishGrab();
  Frame();
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().caught);
}

INSTANTIATE_TEST_SUITE_P(Offsets, Level46Reach,
                         ::testing::Values(ReachCase{0, true}, ReachCase{2.9f, true}, ReachCase{3.05f, false},
                                           ReachCase{10, false}), mv::test::CaseName{});

// Caught with the clock about to run out: the claw still rises with it, and the level passes.
TEST_F(Level46Test, APrizeCaughtAsTheClockRunsOutStillPassesOnceTheClawIsUp) {
  Prize(1)->SetPosition(LowestPoint());
  level->OnClickGame();
  while (!level->PassDecided() && level->isZhua) Frame();
  ASSERT_TRUE(level->PassDecided());
  screen->curTime = 1;
  FinishGrab();
  for (int i = 0; i < 200 && IsOpen(UIScreenEnum::LevelUI); ++i) Frame();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 46);
}

TEST_F(Level46Test, ARestartDuringAGrabEndsIt) {
  level->starBtn->Click();
  mv::Vec3 p = LowestPoint();
  Prize(0)->SetPosition(p);
  Frames(20);
  mv::Ref<Level46> first = level;
  screen->RestartEvent();
  Frames(300);
  EXPECT_FALSE(first);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_EQ(PassCount(), 45);
}

}  // namespace
