// result_fail_test.cpp: passing into the result screen, its buttons, and the fail screen's retries
#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/fail_ui.h"
#include "game/level/help_ui.h"
#include "game/level/level_base.h"
#include "game/level/level_ui.h"
#include "game/level/result_ui.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

// Plays levels to their end and checks the screens that follow. A pass stops the countdown, counts
// as progress and opens the result screen, whose Next button goes where the record's next id
// points. A countdown that runs out opens the fail screen, which offers a plain retry and one that
// shows the hint after a video. Each retry is looked up as a fresh LevelUI after the click, and
// its level id shows which record it was given.
TEST_F(LevelTest, PassingPlaysTheSuccessSoundShowsTheResultAndSteps) {
  mv::Prefs().SetInt("PassLeveKey11", 2);
  LevelUI* screen = Start(Shipped(3));
  ASSERT_NE(screen, nullptr);
  // Sounds from starting the level are dropped here, so the single play counted below belongs to
  // the pass.
  mv::audio::ClearPlayed();
  screen->CurrentLevel()->PassLevel();
  EXPECT_FALSE(screen->isRun);
  auto* result = Screen<ResultUI>(UIScreenEnum::ResultUI);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(Plays(MusicManager::Instance->RightClip), 1);
  EXPECT_EQ(result->WinText->text, Shipped(3)->result.value());
  // Saved as 2 before the start, the count is 3 as soon as the level passes. The same check after
  // Next shows that moving on adds nothing more.
  EXPECT_EQ(PassCount(), 3);
  Frame();
  // Next costs no video here: level 4 is there at once.
  result->NexButton->Click();
  auto* next = Screen<LevelUI>(UIScreenEnum::LevelUI);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->curLevel->GetId(), 4);
  EXPECT_EQ(PassCount(), 3);
}

// Next ids that lead out of the levels: 0 and 998 open the story screen, 100 the tea screen.
struct NextCase {
  int nextId;
  UIScreenEnum opens;
};
class ResultNextTest : public LevelTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(ResultNextTest, NextFollowsTheRecordsNextId) {
  LevelUI* screen = Start(Record(16, GetParam().nextId));
  ASSERT_NE(screen, nullptr);
  screen->CurrentLevel()->PassLevel();
  Frame();
  Screen<ResultUI>(UIScreenEnum::ResultUI)->NexButton->Click();
  EXPECT_TRUE(IsOpen(GetParam().opens));
}

INSTANTIATE_TEST_SUITE_P(NextIds, ResultNextTest,
                         ::testing::Values(NextCase{0, UIScreenEnum::StoryUI}, NextCase{100, UIScreenEnum::TeaUI},
                                           NextCase{998, UIScreenEnum::StoryUI}),
                         mv::test::CaseName{});

TEST_F(LevelTest, ResultRestartReplaysTheSameLevelAndLastDoesNothing) {
  LevelUI* screen = Start(Shipped(2));
  ASSERT_NE(screen, nullptr);
  screen->CurrentLevel()->PassLevel();
  Frame();
  auto* result = Screen<ResultUI>(UIScreenEnum::ResultUI);
  result->LastButton->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  result->RestartButton->Click();
  auto* again = Screen<LevelUI>(UIScreenEnum::LevelUI);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->curLevel->GetId(), 2);
  EXPECT_EQ(PassCount(), 1);  // progress moved once, in InitResult
}

TEST_F(LevelTest, FailShowsOnlyTheHintRetryForTwoSeconds) {
  FailUI* fail = RunOut(Start(Shipped(1)));
  ASSERT_NE(fail, nullptr);
  Frame();
  // The hint retry must be visible with its parents, while the plain retry is judged by its own
  // flag, the one the wait below polls.
  EXPECT_TRUE(fail->HitButton->gameObject()->activeInHierarchy());
  EXPECT_FALSE(fail->RestartButton->gameObject()->activeSelf());
  // The button can only appear on a frame, so the two seconds are met to within 0.05 rather than
  // exactly.
  double shown = mv::Time::time;
  while (!fail->RestartButton->gameObject()->activeSelf()) Frame();
  EXPECT_NEAR(mv::Time::time - shown, 2.0, 0.05);
  fail->RestartButton->Click();
  auto* retry = Screen<LevelUI>(UIScreenEnum::LevelUI);
  ASSERT_NE(retry, nullptr);
  EXPECT_EQ(retry->curLevel->GetId(), 1);
  EXPECT_TRUE(retry->isRun);
}

TEST_F(LevelTest, RetryWithHintIsPausedAndShowsTheHintOnceTheVideoAnswers) {
  FailUI* fail = RunOut(Start(Shipped(3)));
  ASSERT_NE(fail, nullptr);
  Frame();
  fail->HitButton->Click();
  auto* retry = Screen<LevelUI>(UIScreenEnum::LevelUI);
  ASSERT_NE(retry, nullptr);
  EXPECT_FALSE(retry->isRun);
  EXPECT_EQ(retry->curLevel->GetId(), 3);
  Frames(3);
  EXPECT_FALSE(retry->helpUi->gameObject()->activeSelf());  // the video is still playing
  WatchVideo();
  EXPECT_TRUE(retry->helpUi->gameObject()->activeSelf());
  EXPECT_EQ(retry->helpUi->helpText->text, Shipped(3)->hint.value());
  // The countdown stood still through the frames and the video; a running level would have ticked
  // on its first frame.
  EXPECT_EQ(retry->curTime, 31);
}

TEST_F(LevelTest, AFailScreenWithoutARecordRetriesTheCurrentLevel) {
  ASSERT_NE(LaunchWithUI(), nullptr);
  // No played level hands this fail screen a record, so the retry has to find level 4 through the
  // saved key, which is written before the screen opens.
  mv::Prefs().SetInt("CurrentLevelKey", 4);
  auto* fail = Open<FailUI>(UIScreenEnum::FailUI);
  ASSERT_NE(fail, nullptr);
  fail->HitButton->Click();
  auto* retry = Screen<LevelUI>(UIScreenEnum::LevelUI);
  ASSERT_NE(retry, nullptr);
  ASSERT_TRUE(retry->curLevel);
  EXPECT_EQ(retry->curLevel->GetId(), 4);
  EXPECT_FALSE(retry->isRun);
}

}  // namespace
