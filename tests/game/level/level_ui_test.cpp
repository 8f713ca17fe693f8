// level_ui_test.cpp: the level screen: countdown, pause, restart, hint, previous and next
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/fail_ui.h"
#include "game/level/help_ui.h"
#include "game/level/level_base.h"
#include "game/level/level_manager.h"
#include "game/level/level_ui.h"
#include "sdk/ads/ad_sdk.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

// Drives the level screen through its buttons and its clock, and checks the countdown, the level
// shown and the stored progress. The countdown starts at 31 and ticks when the whole second of
// game time changes; a new screen ticks in its first frame and so shows 30 at once. Previous and
// restart act within the click, while hint and next usually wait for a video, which the tests
// finish with WatchVideo. Some steps replace the screen and others keep it, so a test has to know
// when to fetch the pointer again.
TEST_F(LevelTest, CountdownShows30AtOnceAndFailsThirtyBoundariesLater) {
  LevelUI* screen = Start(Record(7, 8));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->LevelTitle->text, "关卡：7");
  EXPECT_EQ(screen->timeText->text, "30");
  ASSERT_TRUE(screen->curLevelObj);
  EXPECT_EQ(screen->curLevelObj->parent(), screen->CenterLevel.get());
  EXPECT_EQ(screen->CurrentLevel()->curLevel->GetId(), 7);
  Boundaries(29);
  EXPECT_EQ(screen->timeText->text, "1");
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  Boundaries(1);
  ASSERT_TRUE(IsOpen(UIScreenEnum::FailUI));
  auto* fail = Screen<FailUI>(UIScreenEnum::FailUI);
  ASSERT_TRUE(fail->curLevel);
  EXPECT_EQ(fail->curLevel->GetId(), 7);
}

TEST_F(LevelTest, PausedCountdownSkipsTicksAndTicksOnceOnResuming) {
  LevelUI* screen = Start(Record(2, 3));
  ASSERT_NE(screen, nullptr);
  // Three boundaries pass while paused, yet resuming costs a single tick: 30 becomes 29, the next
  // frame lies in the same second and changes nothing, and the next boundary gives 28.
  screen->PauseCountdown();
  Boundaries(3);
  EXPECT_EQ(screen->curTime, 30);
  // The whole second differs from the last tick's, so the first running frame ticks.
  screen->ResumeCountdown();
  Frame();
  EXPECT_EQ(screen->curTime, 29);
  Frame();
  EXPECT_EQ(screen->curTime, 29);
  Boundaries(1);
  EXPECT_EQ(screen->curTime, 28);
}

TEST_F(LevelTest, RestartReplacesTheLevelAndStartsFrom31) {
  LevelUI* screen = Start(Record(2, 3));
  ASSERT_NE(screen, nullptr);
  // Start leaves 30 on the clock, so 18 boundaries leave 12.
  Boundaries(18);
  EXPECT_EQ(screen->curTime, 12);
  mv::Ref<mv::GameObject> before = screen->curLevelObj;
  screen->RestartButton->Click();
  // Restart keeps the screen, so the second of its last tick is still remembered. The 31 therefore
  // waits for the next boundary, unlike on a new screen.
  EXPECT_EQ(screen->curTime, 31);
  EXPECT_TRUE(screen->isRun);
  EXPECT_NE(screen->curLevelObj.get(), before.get());
  Frame();
  EXPECT_FALSE(before);
  EXPECT_EQ(screen->timeText->text, "12");  // untouched until the next boundary
  Boundaries(1);
  EXPECT_EQ(screen->timeText->text, "30");
}

TEST_F(LevelTest, HintPausesThenShowsTheRecordsHintUntilClosed) {
  LevelUI* screen = Start(Record(4, 5));
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->helpUi->gameObject()->activeSelf());
  screen->HintButton->Click();
  // The pause comes with the click, before the video ends, and lasts until the help panel is
  // closed.
  EXPECT_FALSE(screen->isRun);
  Frames(3);
  EXPECT_FALSE(screen->helpUi->gameObject()->activeSelf());  // the video is still playing
  WatchVideo();
  ASSERT_TRUE(screen->helpUi->gameObject()->activeSelf());
  EXPECT_EQ(screen->helpUi->helpText->text, "hint 4");
  // The panel is open here, so two more boundaries must cost the player no time.
  int left = screen->curTime;
  Boundaries(2);
  EXPECT_EQ(screen->curTime, left);
  screen->helpUi->backBtn->Click();
  EXPECT_FALSE(screen->helpUi->gameObject()->activeSelf());
  EXPECT_TRUE(screen->isRun);
}

// A video that fails still earns the hint, and the countdown stays paused behind the panel just as
// after a full view.
TEST_F(LevelTest, HintShowsAfterAFailedVideoToo) {
  LevelUI* screen = Start(Record(4, 5));
  ASSERT_NE(screen, nullptr);
  sdk::ads::AdSdk::Default().ScriptOutcomes({sdk::ads::Outcome::Fail});
  screen->HintButton->Click();
  WatchVideo();
  EXPECT_EQ(sdk::ads::AdSdk::Default().Calls().show, 1);
  ASSERT_TRUE(screen->helpUi->gameObject()->activeSelf());
  EXPECT_EQ(screen->helpUi->helpText->text, "hint 4");
  EXPECT_FALSE(screen->isRun);
}

TEST_F(LevelTest, AVideoAnswerAfterTheScreenClosedIsIgnored) {
  LevelUI* screen = Start(Record(4, 5));
  ASSERT_NE(screen, nullptr);
  screen->HintButton->Click();
  // The level screen closes while the video is still running. The late answer must neither open
  // the help panel nor bring the level back, and the old screen pointer is not used after this
  // click.
  screen->ReturnButton->Click();
  WatchVideo();
  EXPECT_TRUE(IsOpen(UIScreenEnum::StoryUI));
}

struct LastCase {
  int started;  // the level on screen
  int after;
};
class LastLevelTest : public LevelTest, public ::testing::WithParamInterface<LastCase> {};

// The previous level is the one on screen minus one, but never below 1. A new screen opens for it,
// and its number is stored first because that screen reads it from there.
TEST_P(LastLevelTest, StoresThePreviousNumberAndPlaysIt) {
  // Left behind by level select; the level on screen decides.
  mv::Prefs().SetInt("CurrentLevelKey", 9);
  LevelUI* screen = Start(Record(GetParam().started, GetParam().started + 1));
  ASSERT_NE(screen, nullptr);
  screen->LastButton->Click();
  EXPECT_EQ(mv::Prefs().GetInt("CurrentLevelKey"), GetParam().after);
  auto* opened = Screen<LevelUI>(UIScreenEnum::LevelUI);
  ASSERT_NE(opened, nullptr);
  EXPECT_NE(opened, screen);
  Frame();
  // Opened without a record, it plays the level just stored.
  ASSERT_TRUE(opened->curLevel);
  EXPECT_EQ(opened->curLevel->GetId(), GetParam().after);
  // The new screen has had its first frame, so 31 has already ticked to 30.
  EXPECT_EQ(opened->curTime, 30);
  EXPECT_EQ(opened->LevelTitle->text, "关卡：" + std::to_string(GetParam().after));
}

// Levels 0 and 1 both lead to 1, 2 is the lowest level with a real predecessor, and 5 gives the
// plain case of 4.
INSTANTIATE_TEST_SUITE_P(Bounds, LastLevelTest,
                         ::testing::Values(LastCase{0, 1}, LastCase{1, 1}, LastCase{2, 1}, LastCase{5, 4}),
                         mv::test::CaseName{});

TEST_F(LevelTest, PreviousAndNextStepFromTheLevelOnScreen) {
  // The stored 1 differs from the level on screen, so stepping from the stored number instead
  // would not lead to 4.
  mv::Prefs().SetInt("CurrentLevelKey", 1);
  LevelUI* screen = Start(Shipped(5));  // as the story screen starts it
  ASSERT_NE(screen, nullptr);
  screen->LastButton->Click();
  Frame();
  // Previous opened a new screen, so the pointer is fetched again. Next reuses the screen, and the
  // checks after the video can go on with the same pointer.
  screen = Screen<LevelUI>(UIScreenEnum::LevelUI);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->curLevel);
  EXPECT_EQ(screen->curLevel->GetId(), 4);
  EXPECT_EQ(screen->CurrentLevel()->Type().name, "Level4");
  screen->NextButton->Click();
  WatchVideo();
  EXPECT_EQ(screen->curLevel->GetId(), 5);
  // Next must store the new number as well, or the following press on previous would start from
  // stale state.
  EXPECT_EQ(mv::Prefs().GetInt("CurrentLevelKey"), 5);
  screen->LastButton->Click();
  Frame();
  screen = Screen<LevelUI>(UIScreenEnum::LevelUI);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->curLevel->GetId(), 4);
}

// The end of a chapter: skipping leads, without a video, where passing the level leads.
struct ChapterEndSkip {
  // nextId holds one of LevelManager's special values here instead of the number of a level.
  int id, nextId;
  UIScreenEnum opens;
};
class ChapterEndSkipTest : public LevelTest, public ::testing::WithParamInterface<ChapterEndSkip> {};

TEST_P(ChapterEndSkipTest, NextStepsProgressAndOpensTheScreenAfterTheChapter) {
  // The stored count equals the level's id, so the skip counts as a pass and adds one: 8 becomes 9
  // and 16 becomes 17. Progress is capped at the last level, so the shipped table has to reach 17.
  mv::Prefs().SetInt("PassLeveKey11", GetParam().id);
  LevelUI* screen = Start(Record(GetParam().id, GetParam().nextId));
  ASSERT_NE(screen, nullptr);
  // No WatchVideo follows, so the step and the change of screen must both happen within the click.
  screen->NextButton->Click();
  EXPECT_EQ(PassCount(), GetParam().id + 1);
  EXPECT_TRUE(IsOpen(GetParam().opens));
  EXPECT_FALSE(IsOpen(UIScreenEnum::LevelUI));
}

INSTANTIATE_TEST_SUITE_P(NextIds, ChapterEndSkipTest,
                         ::testing::Values(ChapterEndSkip{8, LevelManager::NEXT_STORY_CHAPTERS, UIScreenEnum::StoryUI},
                                           ChapterEndSkip{16, LevelManager::NEXT_TEA_SHOP, UIScreenEnum::TeaUI}));

TEST_F(LevelTest, NextThroughAGrantedVideoStartsTheNextLevelInPlace) {
  mv::Prefs().SetInt("PassLeveKey11", 2);
  LevelUI* screen = Start(Shipped(2));
  ASSERT_NE(screen, nullptr);
  screen->NextButton->Click();
  Frames(3);
  EXPECT_EQ(screen->curLevel->GetId(), 2);  // the countdown runs until the video answers
  EXPECT_TRUE(screen->isRun);
  EXPECT_LT(screen->curTime, 31);
  WatchVideo();
  // A granted skip swaps the level inside the same screen. With 2 stored, skipping level 2 also
  // counts as a pass and gives 3.
  EXPECT_EQ(Screen<LevelUI>(UIScreenEnum::LevelUI), screen);
  EXPECT_EQ(screen->curLevel->GetId(), 3);
  EXPECT_EQ(screen->LevelTitle->text, "关卡：3");
  EXPECT_EQ(screen->CurrentLevel()->Type().name, "Level3");
  EXPECT_EQ(PassCount(), 3);
}

TEST_F(LevelTest, NextThroughAFailedVideoStaysOnTheLevel) {
  mv::Prefs().SetInt("PassLeveKey11", 2);
  LevelUI* screen = Start(Shipped(2));
  ASSERT_NE(screen, nullptr);
  mv::Ref<mv::GameObject> level = screen->curLevelObj;
  sdk::ads::AdSdk::Default().ScriptOutcomes({sdk::ads::Outcome::Fail});
  screen->NextButton->Click();
  WatchVideo();
  EXPECT_EQ(sdk::ads::AdSdk::Default().Calls().show, 1);  // a video was asked for, and failed
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_EQ(screen->curLevel->GetId(), 2);
  // The same level object proves that the level was not rebuilt, so the player's state in it
  // survives the failed video.
  EXPECT_EQ(screen->curLevelObj.get(), level.get());
  EXPECT_TRUE(screen->isRun);
  EXPECT_EQ(PassCount(), 2);
}

TEST_F(LevelTest, NextToALevelNotInTheTableOpensTheStory) {
  LevelUI* screen = Start(Record(5, 999));
  ASSERT_NE(screen, nullptr);
  mv::LogCapture log;
  mv::SetLogToStderr(false);
  screen->NextButton->Click();
  WatchVideo();
  mv::SetLogToStderr(true);
  EXPECT_TRUE(IsOpen(UIScreenEnum::StoryUI));
  EXPECT_TRUE(log.Contains("999"));
  // Level 5 is above the stored 0, so a progress step would have left 1 here. A skip that leads
  // nowhere must not count as a pass.
  EXPECT_EQ(PassCount(), 0);
}

}  // namespace
