// crash_panel_test.cpp: the crash card on level 15: its countdown, its video, a late answer
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/level/level_ui.h"
#include "game/puzzles/crash_panel.h"
#include "game/puzzles/level15.h"
#include "sdk/ads/ad_sdk.h"
#include "tests/game/puzzles/level15_fixture.h"
#include "tests/param_name.h"

namespace {

// Crashes level 15 and follows the card that then counts from 6 to 0 and restarts the level,
// unless its video gets an answer first. Crash() gives the game time from which the later moments
// are measured. The count is held while a video plays: any answer passes the level, and an early
// close lets the count go on. A restart destroys the level object, so the tests watch the old one
// through a Ref and fetch the new one with Current().
TEST_F(Level15Test, CrashCountsSixToZeroAndRestartsAtSixSeconds) {
  double t0 = Crash();
  EXPECT_EQ(Count(), "6");
  mv::Ref<Level15> before = level;
  RunUntil(t0 + 1);
  EXPECT_EQ(Count(), "5");
  RunUntil(t0 + 5);
  EXPECT_EQ(Count(), "1");
  RunUntil(t0 + 5.9);
  EXPECT_TRUE(before);
  RunUntil(t0 + 6);
  Frame();  // the old level object goes at the end of the restart's frame
  EXPECT_FALSE(before);
  ASSERT_NE(Current(), nullptr);
  EXPECT_FALSE(Current()->crashPanel->gameObject()->activeSelf());
  EXPECT_TRUE(Current()->StartLevel->gameObject()->activeSelf());
  EXPECT_EQ(Screen<LevelUI>(UIScreenEnum::LevelUI)->curTime, 30);  // a full timer
}

// One video outcome and whether the skip must pass the level after it.
struct VideoCase {
  sdk::ads::Outcome outcome;
  bool passes;
};
class CrashVideo : public Level15Test, public ::testing::WithParamInterface<VideoCase> {};

// The skip passes whatever the video reports; a video closed early reports nothing.
TEST_P(CrashVideo, TheSkipPassesOnAnyAnswer) {
  Crash();
  sdk::ads::AdSdk::Default().ScriptOutcomes({GetParam().outcome});
  level->crashPanel->videoBtn->Click();
  WatchVideo();
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes);
  // Fourteen levels are passed before this one, so the count moves to 15 only if the skip passes.
  EXPECT_EQ(PassCount(), GetParam().passes ? 15 : 14);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, CrashVideo,
                         ::testing::Values(VideoCase{sdk::ads::Outcome::Grant, true},
                                           VideoCase{sdk::ads::Outcome::Fail, true},
                                           VideoCase{sdk::ads::Outcome::Close, false}),
                         mv::test::CaseName{});

TEST_F(Level15Test, AVideoStartedLateHoldsTheCountUntilItsRewardPasses) {
  double t0 = Crash();
  RunUntil(t0 + 4);
  EXPECT_EQ(Count(), "2");
  level->crashPanel->videoBtn->Click();  // five seconds of video, more than the two left
  WatchVideo();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 15);
}

TEST_F(Level15Test, AClosedVideoLetsTheCountGoOnToTheRestart) {
  double t0 = Crash();
  RunUntil(t0 + 4);
  sdk::ads::AdSdk::Default().ScriptOutcomes({sdk::ads::Outcome::Close});
  level->crashPanel->videoBtn->Click();
  WatchVideo();
  mv::Ref<Level15> before = level;
  // Two seconds were left when the video began and it used up none of them, so 2.1 more reach the
  // restart.
  RunUntil(mv::Time::time + 2.1);
  EXPECT_FALSE(before);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_EQ(PassCount(), 14);
}

TEST_F(Level15Test, AVideoAnsweringAfterARestartLeavesTheNewLevelAlone) {
  Crash();
  level->crashPanel->videoBtn->Click();
  mv::Ref<Level15> old = level;
  // Restarts while the video is still pending, so its answer arrives when the card that asked for
  // it is gone.
  level->RestLevel();
  Frame();
  EXPECT_FALSE(old);
  Level15* fresh = Current();
  ASSERT_NE(fresh, nullptr);
  WatchVideo();
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  // The same object as before the answer, so the late answer caused no second restart either.
  EXPECT_EQ(Current(), fresh);
  EXPECT_EQ(PassCount(), 14);
  EXPECT_TRUE(fresh->StartLevel->gameObject()->activeSelf());
}

}  // namespace
